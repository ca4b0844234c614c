#include "app/CommandLine.h"

#include <QRegularExpression>

namespace {

// A word echoed in a message with any URL password in it replaced.
QString Shown(const QString& word)
{
    static const QRegularExpression password(QStringLiteral("(://[^:/@]*):[^@/]*@"));
    return QString(word).replace(password, QStringLiteral("\\1:***@"));
}

CommandLine Fail(const QString& message)
{
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.error = message;
    return c;
}

} // namespace

const char* CommandLineUsage()
{
    return "usage: orgrights                         the launcher\n"
           "       orgrights --list                  the screen classes, one per line\n"
           "       orgrights --dump CLASS            a screen's control tree as JSON\n"
           "       orgrights --render CLASS|all --out DIR\n"
           "                                         the screens as pictures, DIR/CLASS.png\n"
           "       orgrights --export-grid CLASS.GRID FILE.csv\n"
           "                                         a screen's grid as CSV, e.g. TUserForm.TavikPTGrid1\n"
           "       orgrights --export-chart FILE.png [--scale 1|2] | FILE.pdf | FILE.svg\n"
           "                                         the whole organisation chart as a picture or drawing\n"
           "       orgrights --gallery               the component gallery\n"
           "       orgrights --store-info            the store in use and what it holds\n"
           "       orgrights --export FILE.json [--with-secrets]\n"
           "                                         the store as JSON (password hashes only with\n"
           "                                         --with-secrets, then readable by you alone)\n"
           "       orgrights --import FILE.json      replaces the store's content with the file's\n"
           "       orgrights --help                  this text\n"
           "Options: --store PATH|postgresql://user[:password]@host[:port]/database\n"
           "                                         the store to use instead of the default one\n"
           "         --sample                        the designed screens with their sample content,\n"
           "                                         no store\n"
           "--dump and --render show the sample content unless --store is given; the exports\n"
           "show the store's content unless --sample is given.\n"
           "CLASS is a screen class from --list, or TGalleryForm.\n";
}

CommandLine ParseCommandLine(const QStringList& args)
{
    CommandLine c;
    bool haveAction = false;
    bool haveOut = false;
    bool haveScale = false;
    auto setAction = [&](CommandLine::Action a) -> bool {
        if (haveAction)
            return false;
        haveAction = true;
        c.action = a;
        return true;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) -> bool {
            // An option in the value's place ("--dump -h") means the value is missing.
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-')))
                return false;
            into = args[++i];
            return true;
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            if (!setAction(CommandLine::Action::Help))
                return Fail(QStringLiteral("%1 goes alone").arg(a));
        } else if (a == QLatin1String("--list") || a == QLatin1String("--gallery")) {
            if (!setAction(a == QLatin1String("--list") ? CommandLine::Action::List : CommandLine::Action::Gallery))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
        } else if (a == QLatin1String("--dump") || a == QLatin1String("--render")) {
            if (!setAction(a == QLatin1String("--dump") ? CommandLine::Action::Dump : CommandLine::Action::Render))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
            if (!value(c.className) || c.className.isEmpty())
                return Fail(QStringLiteral("%1 needs a screen class").arg(a));
        } else if (a == QLatin1String("--store-info")) {
            if (!setAction(CommandLine::Action::StoreInfo))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
        } else if (a == QLatin1String("--export") || a == QLatin1String("--import")) {
            if (!setAction(a == QLatin1String("--export") ? CommandLine::Action::Export : CommandLine::Action::Import))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
            if (!value(c.file) || c.file.isEmpty())
                return Fail(QStringLiteral("%1 needs a file").arg(a));
        } else if (a == QLatin1String("--store")) {
            if (!c.store.isEmpty())
                return Fail(QStringLiteral("--store is given twice"));
            if (!value(c.store) || c.store.isEmpty())
                return Fail(QStringLiteral("--store needs a path or a postgresql:// URL"));
        } else if (a == QLatin1String("--sample")) {
            c.sample = true;
        } else if (a == QLatin1String("--with-secrets")) {
            c.withSecrets = true;
        } else if (a == QLatin1String("--export-grid")) {
            if (!setAction(CommandLine::Action::ExportGrid))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
            QString target;
            const int dot = value(target) ? int(target.indexOf(QLatin1Char('.'))) : -1;
            if (dot <= 0 || dot == target.size() - 1)
                return Fail(QStringLiteral("--export-grid needs CLASS.GRID, a screen class and a grid's name"));
            c.className = target.left(dot);
            c.gridName = target.mid(dot + 1);
            if (!value(c.file) || !c.file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
                return Fail(QStringLiteral("--export-grid needs a file ending in .csv after CLASS.GRID"));
        } else if (a == QLatin1String("--export-chart")) {
            if (!setAction(CommandLine::Action::ExportChart))
                return Fail(QStringLiteral("%1 cannot be combined with another command").arg(a));
            auto endsWith = [&](const char* suffix) { return c.file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); };
            if (!value(c.file) || !(endsWith(".png") || endsWith(".pdf") || endsWith(".svg")))
                return Fail(QStringLiteral("--export-chart needs a file ending in .png, .pdf or .svg"));
        } else if (a == QLatin1String("--scale")) {
            if (haveScale)
                return Fail(QStringLiteral("--scale is given twice"));
            haveScale = true;
            QString n;
            if (!value(n) || (n != QLatin1String("1") && n != QLatin1String("2")))
                return Fail(QStringLiteral("--scale is 1 or 2"));
            c.scale = n.toInt();
        } else if (a == QLatin1String("--out")) {
            if (haveOut)
                return Fail(QStringLiteral("--out is given twice"));
            haveOut = true;
            if (!value(c.outDir) || c.outDir.isEmpty())
                return Fail(QStringLiteral("--out needs a folder"));
        } else if (a.startsWith(QLatin1Char('-'))) {
            return Fail(QStringLiteral("unknown option %1").arg(Shown(a)));
        } else {
            return Fail(QStringLiteral("unexpected argument %1").arg(Shown(a)));
        }
    }
    if (haveOut && c.action != CommandLine::Action::Render)
        return Fail(QStringLiteral("--out goes with --render"));
    if (haveScale && (c.action != CommandLine::Action::ExportChart || !c.file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)))
        return Fail(QStringLiteral("--scale goes with --export-chart FILE.png"));
    if (c.action == CommandLine::Action::Render && !haveOut)
        return Fail(QStringLiteral("--render needs --out DIR"));
    const bool storeCommand = c.action == CommandLine::Action::StoreInfo || c.action == CommandLine::Action::Export
                           || c.action == CommandLine::Action::Import;
    if (c.sample && !c.store.isEmpty())
        return Fail(QStringLiteral("--sample uses no store, so it cannot be combined with --store"));
    if (c.sample && storeCommand)
        return Fail(QStringLiteral("--sample uses no store, so it cannot be combined with a store command"));
    if (!c.store.isEmpty() && (c.action == CommandLine::Action::List || c.action == CommandLine::Action::Gallery))
        return Fail(QStringLiteral("--store does not go with this command"));
    if (c.withSecrets && c.action != CommandLine::Action::Export)
        return Fail(QStringLiteral("--with-secrets goes with --export"));
    return c;
}

bool IsHeadless(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Launcher:
    case CommandLine::Action::Gallery:
        return false;
    default:
        return true;
    }
}

bool UsesStore(const CommandLine& command)
{
    switch (command.action) {
    case CommandLine::Action::Launcher:
        return !command.sample;
    case CommandLine::Action::StoreInfo:
    case CommandLine::Action::Export:
    case CommandLine::Action::Import:
        return true;
    // Pictures and dumps are of the designed screens unless a store is named;
    // exports hand out the administrator's content unless the sample is asked for.
    case CommandLine::Action::Dump:
    case CommandLine::Action::Render:
        return !command.store.isEmpty();
    case CommandLine::Action::ExportGrid:
    case CommandLine::Action::ExportChart:
        return !command.sample;
    default:
        return false;
    }
}
