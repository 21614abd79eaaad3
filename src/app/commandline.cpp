#include "app/commandline.h"

#include "drawing/datafiles.h"
#include "files/savefile.h"
#include "record/servercommands.h"
#include "record/serversettings.h"
#include "record/sqlitestore.h"
#include "record/teachercommands.h"
#include "record/teacherpassword.h"
#include "series/klassentoets.h"
#include "series/toetsdruk.h"

#include <QFileInfo>
#include <QImage>

namespace tellura {

namespace {

bool readNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// A file that is there is only written over with --overschrijven; a link counts as there even
// when what it points to is gone.
bool refusedAsThere(const QFileInfo& target, bool overwrite, QTextStream& err) {
    if (!(target.exists() || target.isSymLink()) || overwrite) return false;
    err << QString("Het bestand %1 bestaat al. Kies een andere naam of voeg --overschrijven "
                   "toe.\n")
               .arg(quotedPath(target.filePath()));
    err.flush();
    return true;
}

TeacherSources teacherSources() {
    return {defaultRecordPath(), readServerSettings()};
}

// "--uitslagen CODE [--csv FILE] [--pdf FILE] [--overschrijven]".
template <typename Fail>
int overviewFromArgs(const QStringList& args, QTextStream& out, QTextStream& err, Fail fail) {
    if (args.size() < 3 || args[2].startsWith("--"))
        return fail("Na --uitslagen hoort de toetscode.");
    OverviewRequest request{args[2], {}, {}};
    bool overwrite = false;
    for (int i = 3; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--overschrijven") {
            overwrite = true;
        } else if ((a == "--csv" || a == "--pdf") && i + 1 < args.size()) {
            (a == "--csv" ? request.csv : request.pdf) = args[++i];
        } else if (a == "--csv" || a == "--pdf") {
            return fail(QString("Na %1 hoort een waarde.").arg(a));
        } else {
            return fail(QString("Bij --uitslagen hoort geen %1.").arg(a));
        }
    }
    for (const QString& path : {request.csv, request.pdf}) {
        if (path.isEmpty()) continue;
        const QFileInfo target(path);
        if (target.isDir() && !target.isSymLink())
            return fail(
                QString("%1 is een map. Geef de naam van een bestand.").arg(quotedPath(path)));
        if (refusedAsThere(target, overwrite, err)) return kExitFile;
    }
    return overviewCommand(request, teacherSources(), out, err);
}

// "--docentwachtwoord [--bestand FILE]": into the system-wide settings unless a file is named.
template <typename Fail>
int teacherPasswordFromArgs(const QStringList& args, QTextStream& out, QTextStream& err,
                            Fail fail) {
    QString path = systemSettingsPath();
    if (args.size() == 4 && args[2] == "--bestand")
        path = args[3];
    else if (args.size() != 2)
        return fail("Bij --docentwachtwoord hoort alleen --bestand BESTAND.");
    return teacherPasswordCommand(path, readSecretLine, inputIsTerminal(), out, err);
}

bool isHelp(const QString& a) {
    return a == QLatin1String("--help") || a == QLatin1String("-h");
}

bool isVersion(const QString& a) {
    return a == QLatin1String("--version") || a == QLatin1String("-v") || a == QLatin1String("-V");
}

// Qt's own options, which go to the windows: those that take a value (also as "-style=fusion")
// and those that do not. Everything else on the command line is the program's.
bool isQtOption(const QByteArray& a, bool& takesValue) {
    static const char* const withValue[] = {"-platform",      "-platformpluginpath",
                                            "-platformtheme", "-plugin",
                                            "-qmljsdebugger", "-qwindowgeometry",
                                            "-geometry",      "-qwindowicon",
                                            "-icon",          "-qwindowtitle",
                                            "-title",         "-session",
                                            "-display",       "-name",
                                            "-style",         "-stylesheet"};
    static const char* const alone[] = {"-reverse", "-widgetcount", "-nograb",
                                        "-dograb",  "-testability", "-sync"};
    const QByteArray bare = a.contains('=') ? a.left(a.indexOf('=')) : a;
    for (const char* o : withValue)
        if (bare == o) {
            takesValue = !a.contains('=');
            return true;
        }
    takesValue = false;
    for (const char* o : alone)
        if (a == o) return true;
    return false;
}

} // namespace

QString commandLineUsage() {
    const ToetsKeuze defaults;
    QString themes;
    for (int t = 1; t <= kThemeCount; ++t)
        themes += QString("      %1  %2\n").arg(t, 2).arg(themeName(t));
    return QString(
               "Gebruik:\n"
               "  tellura\n"
               "      start het programma voor de leerling\n"
               "  tellura --nieuwe-toets --themas 1,5,10 [--niveau N] [--vragen N]\n"
               "          [--open-tot TIJD] [--zonder-server] [--pdf BESTAND [--overschrijven]]\n"
               "      maakt een klassentoets en schrijft de toetscode; met de server van\n"
               "      school zet hij de toets daar (als docent)\n"
               "  tellura --toets CODE --pdf BESTAND [--overschrijven]\n"
               "      schrijft de klassentoets met deze toetscode als PDF (een toets van de\n"
               "      server alleen als docent)\n"
               "  tellura --toets CODE --open-tot TIJD | --sluit\n"
               "      opent een toets van de server tot TIJD, of sluit hem nu\n"
               "  tellura --klaslijst BESTAND\n"
               "      zet de klaslijst op de server: per regel login;naam;klas (als docent)\n"
               "  tellura --uitslagen CODE [--csv BESTAND] [--pdf BESTAND] [--overschrijven]\n"
               "      het overzicht van een klassentoets, van deze computer en de server\n"
               "  tellura --vergeet NAAM\n"
               "      wist alles van deze leerling, hier en (als docent) op de server\n"
               "  tellura --database-schema\n"
               "      schrijft de tabellen en rollen voor de server van school\n"
               "  tellura --database-upgrade\n"
               "      schrijft de omzetting van een database van versie 1 of 2 naar versie 3\n"
               "  tellura --docentwachtwoord [--bestand BESTAND]\n"
               "      stelt het wachtwoord van de docent in voor \"Uitslagen...\" op deze\n"
               "      computer (als beheerder; standaard in %6)\n"
               "  tellura --help | --version\n"
               "\n"
               "Opties:\n"
               "  --themas LIJST     de nummers van minstens drie thema's, met komma's:\n"
               "%1"
               "  --niveau N         1 Starter, 2 Durver, 3 Prof ! (standaard %2)\n"
               "  --vragen N         het aantal vragen, %3 tot en met %4 (standaard %5)\n"
               "  --pdf BESTAND      het PDF-bestand voor de toets of het overzicht\n"
               "  --csv BESTAND      het overzicht als CSV, voor een spreadsheet\n"
               "  --overschrijven    vervangt een bestaand bestand\n"
               "  --open-tot TIJD    tot wanneer een toets van de server open is: 15:30,\n"
               "                     2027-01-04 15:30 of 2027-01-04 (standaard: vandaag\n"
               "                     tot het eind van de dag)\n"
               "  --sluit            sluit een toets van de server: niemand begint hem meer\n"
               "  --zonder-server    maakt een toets die alleen uit zijn code bestaat\n"
               "  -h, --help         toont deze uitleg\n"
               "  -v, --version      toont de naam en de versie van het programma\n"
               "  --quit-after-start controleert de installatie: opent het hoofdmenu, meldt\n"
               "                     welke bestanden ontbreken of onleesbaar zijn en stopt\n"
               "\n"
               "De toetscode legt de thema's, het niveau en het aantal vragen vast: bij\n"
               "--toets horen geen --themas, --niveau of --vragen.\n"
               "\n"
               "Afsluitcode: 0 gelukt, 1 het bestand is niet geschreven, 2 een verkeerde\n"
               "opdracht, 3 geen beeldscherm voor het programma.\n")
        .arg(themes)
        .arg(defaults.nivo)
        .arg(kMinToetsVragen)
        .arg(kMaxToetsVragen)
        .arg(defaults.vragen)
        .arg(systemSettingsPath());
}

bool isCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        bool takesValue = false;
        if (!isQtOption(QByteArray(argv[i]), takesValue)) return true;
        if (takesValue) ++i;
    }
    return false;
}

QString programVersion() {
    return QStringLiteral("Tellura Bovenbouw " TELLURA_VERSION);
}

int runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto fail = [&err](const QString& why) {
        err << why << "\n\n" << commandLineUsage();
        err.flush();
        return kExitUsage;
    };
    for (int i = 1; i < args.size(); ++i) {
        if (isHelp(args[i]) || isVersion(args[i])) {
            out << (isHelp(args[i]) ? commandLineUsage() : programVersion() + "\n");
            out.flush();
            return kExitOk;
        }
    }
    for (const char* sqlCommand : {"--database-schema", "--database-upgrade"}) {
        if (args.size() < 2 || args[1] != QLatin1String(sqlCommand)) continue;
        if (args.size() != 2) return fail(QString("Bij %1 hoort niets anders.").arg(sqlCommand));
        out << (args[1] == "--database-schema" ? databaseSchemaSql() : databaseUpgradeSql());
        out.flush();
        return kExitOk;
    }
    if (args.size() >= 2 && args[1] == "--vergeet") {
        if (args.size() != 3)
            return fail("Na --vergeet hoort één naam, tussen aanhalingstekens als hij spaties "
                        "heeft.");
        return forgetCommand(args[2], teacherSources(), out, err);
    }
    if (args.size() >= 2 && args[1] == "--uitslagen") return overviewFromArgs(args, out, err, fail);
    if (args.size() >= 2 && args[1] == "--klaslijst") {
        if (args.size() != 3) return fail("Na --klaslijst hoort één bestand.");
        return classListCommand(args[2], teacherSources(), out, err);
    }
    if (args.size() >= 2 && args[1] == "--docentwachtwoord")
        return teacherPasswordFromArgs(args, out, err, fail);
    bool fresh = false;
    bool overwrite = false;
    QString code;
    QString pdf;
    ToetsKeuze keuze;
    bool themesGiven = false;
    bool nivoGiven = false;
    bool vragenGiven = false;
    bool withoutServer = false;
    bool closeNow = false;
    QString closing;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--nieuwe-toets") {
            fresh = true;
        } else if (a == "--overschrijven") {
            overwrite = true;
        } else if (a == "--zonder-server") {
            withoutServer = true;
        } else if (a == "--sluit") {
            closeNow = true;
        } else if (a == "--open-tot") {
            if (!hasValue) return fail(QString("Na %1 hoort een waarde.").arg(a));
            closing = args[++i];
        } else if (a == "--toets" || a == "--pdf" || a == "--themas" || a == "--niveau" ||
                   a == "--vragen") {
            if (!hasValue) return fail(QString("Na %1 hoort een waarde.").arg(a));
            const QString v = args[++i];
            if (a == "--toets") {
                code = v;
            } else if (a == "--pdf") {
                pdf = v;
            } else if (a == "--themas") {
                themesGiven = true;
                for (const QString& part : v.split(',', Qt::SkipEmptyParts)) {
                    int t = 0;
                    if (!readNumber(part.trimmed(), 1, kThemeCount, t))
                        return fail(QString("Onbekend thema: %1.").arg(part));
                    keuze.themes[t] = true;
                }
            } else if (a == "--niveau") {
                nivoGiven = true;
                if (!readNumber(v, 1, 3, keuze.nivo))
                    return fail(QString("Het niveau is 1, 2 of 3, niet %1.").arg(v));
            } else {
                vragenGiven = true;
                if (!readNumber(v, kMinToetsVragen, kMaxToetsVragen, keuze.vragen))
                    return fail(QString("Een toets heeft %1 tot en met %2 vragen, niet %3.")
                                    .arg(kMinToetsVragen)
                                    .arg(kMaxToetsVragen)
                                    .arg(v));
            }
        } else {
            return fail(QString("Onbekende optie: %1.").arg(a));
        }
    }
    if (fresh == !code.isEmpty()) return fail("Kies --nieuwe-toets of --toets CODE.");
    std::optional<QDateTime> closes;
    if (!closing.isEmpty()) {
        closes = readClosingTime(closing, QDateTime::currentDateTime());
        if (!closes)
            return fail(QString("Na --open-tot hoort een tijd als 15:30, 2027-01-04 15:30 of "
                                "2027-01-04, niet %1.")
                            .arg(closing));
    }
    if (closeNow && (closes || fresh)) return fail("--sluit hoort alleen bij --toets CODE.");
    const QString serverCode = serverToetsCode(code);
    if (!serverCode.isEmpty() && (closes || closeNow)) {
        if (!pdf.isEmpty()) return fail("Bij --open-tot en --sluit hoort geen --pdf.");
        return testHoursCommand(serverCode, closeNow ? std::nullopt : closes, teacherSources(), out,
                                err);
    }
    const ServerSettings server = readServerSettings();
    const bool onServer = fresh ? server.configured() && !withoutServer : !serverCode.isEmpty();
    if (!onServer && (closes || closeNow))
        return fail("Alleen een toets op de server van school heeft openingstijden.");
    if (fresh) {
        if (!themesGiven) return fail("Noem de thema's met --themas.");
        keuze.seed = newToetsSeed();
        const QString why = toetsKeuzeFout(keuze);
        if (!why.isEmpty()) return fail(why);
        // What was left out is said, so the teacher knows which test the code holds.
        if (!nivoGiven)
            err << QString("Zonder --niveau: niveau %1 (%2).\n")
                       .arg(keuze.nivo)
                       .arg(nivoName(keuze.nivo));
        if (!vragenGiven) err << QString("Zonder --vragen: %1 vragen.\n").arg(keuze.vragen);
        err.flush();
    } else {
        if (themesGiven || nivoGiven || vragenGiven)
            return fail("Bij --toets horen geen --themas, --niveau of --vragen: de toetscode "
                        "legt ze vast.");
        if (pdf.isEmpty()) return fail("Noem met --pdf het bestand voor de toets.");
        if (!serverCode.isEmpty()) {
            // A registered test's questions and key are the teacher's only.
            const std::optional<ToetsKeuze> held =
                registeredChoices(serverCode, teacherSources(), err);
            if (!held) return err.flush(), kExitFile;
            keuze = *held;
        } else {
            const ToetsCodeResult r = decodeToets(code);
            if (!r.ok) return fail(r.error);
            keuze = r.keuze;
        }
    }
    const QFileInfo target(pdf);
    if (!pdf.isEmpty() && target.isDir() && !target.isSymLink())
        return fail(QString("%1 is een map. Geef na --pdf de naam van een bestand, zoals "
                            "klassentoets.pdf.")
                        .arg(quotedPath(pdf)));
    const Klassentoets test(keuze);
    if (!test.missingThemes().empty()) return fail(missingThemesText(test.missingThemes()));
    if (!pdf.isEmpty() && refusedAsThere(target, overwrite, err)) return kExitFile;
    QImage bar;
    loadBitmap("bar.bmp", bar, QSize(400, 225));
    QString shownCode = serverCode.isEmpty() ? encodeToets(keuze) : serverCode;
    if (fresh && onServer) {
        // With a school's server a test is the server's: it keeps the key and judges.
        PgStore store;
        const TestHours hours{QDateTime::currentDateTimeUtc(),
                              (closes ? *closes : endOfDay(QDateTime::currentDateTime())).toUTC()};
        const QString made = openAsTeacher(store, server, err)
                                 ? registerNewTest(store, keuze, bar, hours, err)
                                 : QString();
        if (made.isEmpty()) {
            err << "Met --zonder-server maak je een toets zonder de server van school.\n";
            err.flush();
            return kExitFile;
        }
        shownCode = made;
        out << made << "\n"
            << "Open tot " << dutchMoment(hours.closes) << ".\n";
    } else {
        out << shownCode << "\n";
    }
    out.flush();
    if (pdf.isEmpty()) return kExitOk;
    ToetsDocument doc = buildToetsDocument(keuze, bar);
    doc.code = shownCode; // the code the class types, never one that holds the test
    const QString why = writeToetsPdf(doc, pdf);
    if (!why.isEmpty()) {
        err << why << "\n";
        err.flush();
        return kExitFile;
    }
    return kExitOk;
}

} // namespace tellura
