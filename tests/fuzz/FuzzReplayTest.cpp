// The inputs the fuzz targets keep (their corpus and the inputs that once failed), replayed through
// the same entries in the normal build: each ends, quickly, without a broken promise (an entry
// aborts on one) and without the memory of the process growing far beyond the input.
#include "TestRoot.h"
#include "entries/FuzzEntries.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>

namespace {
struct Target {
    const char* name;  // the folder of tests/data/fuzz and the target fuzz_<name>
    void (*entry)(const QByteArray&, const QString&);
};
const Target kTargets[] = {
    {"zun_ini", FuzzZunIni},
    {"registry", FuzzRegistryFile},
    {"compressed_file", FuzzCompressedFile},
    {"person_csv", FuzzPersonCsv},
    {"per_diem_rates", FuzzPerDiemRates},
    {"bank_lists", FuzzBankLists},
    {"tax_office_list", FuzzTaxOfficeList},
    {"foreign_rates", FuzzForeignRates},
    {"nbp_rate", FuzzNbpRate},
};

// Test names and messages name the target, not its bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

// The peak resident memory of this process so far, in MB.
long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class FuzzReplay : public testing::TestWithParam<Target> {};
}  // namespace

TEST_P(FuzzReplay, KeptInputsEndQuicklyAndKeepTheirPromises)
{
    const Target& target = GetParam();
    const QDir inputs(QString(VENDROLA_TEST_DATA) + "/fuzz/" + target.name);
    const QFileInfoList files = inputs.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no kept inputs in " << inputs.path().toStdString();
    const QString scratch = CurrentTestRoot().File("scratch");
    QDir().mkpath(scratch);
    for (const QFileInfo& input : files) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const long peakBefore = PeakMegabytes();
        QElapsedTimer timer;
        timer.start();
        target.entry(bytes, scratch);
        // Generous for a loaded machine: the fuzzer's own limit is far stricter on its inputs.
        EXPECT_LT(timer.elapsed(), 10000);
        // The peak can only show growth beyond the earlier inputs' peak: a reader that holds far
        // more than its input (a record per few bytes) still shows on the large kept inputs.
        EXPECT_LE(PeakMegabytes() - peakBefore, 64 + 32 * bytes.size() / (1024 * 1024));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });
