#include "TripCliBases.h"

#include "TripFixtures.h"

#include "payments/Journal.h"
#include "persons/PersonBases.h"
#include "persons/TSkarboweDane.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/ZunItem.h"
#include "trips/TripBase.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<tZunItem> Person(const TDane& data, const QString& position = {})
{
    auto person = std::make_shared<tZunItem>();
    SetDane(*person, data);
    TSkarboweDane tax;
    tax.Stanowisko = position;
    SetSkarbowe(*person, tax);
    return person;
}
}  // namespace

void WritePersonBases()
{
    RegisterStorageRecordClasses();
    tZunList users;
    TDane other = SampleEmployer();
    other.Nazwa = other.Firma = "Inna firma";
    other.Miasto = "Lublin";
    users.Add(Person(other));
    users.Add(Person(SampleEmployer()));
    ASSERT_TRUE(users.SaveToFile(DataFolder() + DefaultFileNameOfKind(kUsersKind), false));
    tZunList contractors;
    contractors.Add(Person(SampleEmployee(), "kierowca"));
    ASSERT_TRUE(contractors.SaveToFile(DataFolder() + DefaultFileNameOfKind(kContractorsKind), false));
}

std::unique_ptr<tZunList> ReadBase(int kind)
{
    RegisterTripsModule();
    RegisterPaymentsModule();
    auto list = std::make_unique<tZunList>();
    QString error;
    EXPECT_TRUE(list->ParseFile(DataFolder() + DefaultFileNameOfKind(kind), &error)) << error.toStdString();
    return list;
}
