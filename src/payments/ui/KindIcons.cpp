#include "payments/ui/KindIcons.h"

#include "payments/DocumentKinds.h"
#include "text/MarkupHtml.h"

#include <QHash>

// Resources of a static library must be registered by hand, outside any namespace.
static void InitPaymentsResources() { Q_INIT_RESOURCE(payments); }

namespace {
void EnsureResources()
{
    static const bool registered = (InitPaymentsResources(), true);
    Q_UNUSED(registered);
}

QString ResourceOf(const QString& name) { return ":/payments/" + name + ".svg"; }
}  // namespace

QIcon KindIcon(int kind)
{
    EnsureResources();
    static QHash<QString, QIcon> icons;
    const QString name = KindIconName(kind);
    auto found = icons.find(name);
    if (found == icons.end())
        found = icons.insert(name, name == "TDI_" ? QIcon() : QIcon(ResourceOf(name)));
    return found.value();
}

QString KindImageSource(const QString& source)
{
    EnsureResources();
    const QString prefix = "res://";
    if (!source.startsWith(prefix, Qt::CaseInsensitive))
        return source;
    const QString name = source.mid(prefix.size());
    return name.compare("TDI_", Qt::CaseInsensitive) == 0 ? QString() : ResourceOf(name.toUpper());
}

QString JournalRichText(const QString& markup) { return MarkupToRichText(markup, KindImageSource); }
