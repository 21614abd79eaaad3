#include "ui/program.h"

#include "drawing/datafiles.h"
#include "record/serversettings.h"
#include "series/klassentoets.h"
#include "series/toetsdruk.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace tellura {

Program::Program(const QRect& usable) : themes(makeThemes()) {
    createWindows(usable, random);
}

Program::Program(const QRect& usable, RandomSource& draws) : themes(makeThemes()) {
    createWindows(usable, draws);
}

void Program::createWindows(const QRect& usable, RandomSource& draws) {
    menu = std::make_unique<TelMainForm>(st, usable);
    practice = std::make_unique<TelTestForm>(st, draws, themes, *menu);
    menu->setPracticeWindow(practice.get());
    help = std::make_unique<THelpScherm>(st, *menu);
    menu->setHelpScreen(help.get());
    practice->OpenHelpScreen = [this](int topic) { help->openTopic(topic, practice.get()); };
}

QStringList Program::missingFiles() const {
    return menu->missingFiles() + practice->missingFiles();
}

void Program::reportMissingFiles() {
    for (const QString& name : missingFiles())
        showMessage(menu.get(), QMessageBox::Warning, "Tellura Bovenbouw", missingFileMessage(name),
                    st.fit.Factor);
}

void Program::start() {
    menu->show();
    menu->FormActivate();
}

QRect usableScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

namespace {

const char* const kUsage =
    "Gebruik:\n"
    "  tellura --nieuwe-toets --themas 1,5,10 --niveau 3 --vragen 10 [--pdf BESTAND]\n"
    "  tellura --toets CODE --pdf BESTAND [--overschrijven]\n"
    "  tellura --database-schema   (de tabellen en rollen voor de server van school)\n"
    "Thema's 1 tot 10, minstens drie; niveau 1 Starter, 2 Durver, 3 Prof !; 5 tot 30 vragen.\n";

bool readNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

} // namespace

bool isCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--")) return true;
    return false;
}

int runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto fail = [&err](const QString& why) {
        err << why << "\n" << kUsage;
        err.flush();
        return 2;
    };
    bool fresh = false;
    bool overwrite = false;
    QString code;
    QString pdf;
    ToetsKeuze keuze;
    bool themesGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--database-schema" && args.size() == 2) {
            out << databaseSchemaSql();
            out.flush();
            return 0;
        }
        if (a == "--nieuwe-toets") {
            fresh = true;
        } else if (a == "--overschrijven") {
            overwrite = true;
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
                if (!readNumber(v, 1, 3, keuze.nivo))
                    return fail(QString("Het niveau is 1, 2 of 3, niet %1.").arg(v));
            } else if (!readNumber(v, kMinToetsVragen, kMaxToetsVragen, keuze.vragen)) {
                return fail(QString("Een toets heeft %1 tot %2 vragen, niet %3.")
                                .arg(kMinToetsVragen)
                                .arg(kMaxToetsVragen)
                                .arg(v));
            }
        } else {
            return fail(QString("Onbekende optie: %1.").arg(a));
        }
    }
    if (fresh == !code.isEmpty()) return fail("Kies --nieuwe-toets of --toets CODE.");
    if (fresh) {
        if (!themesGiven) return fail("Noem de thema's met --themas.");
        keuze.seed = newToetsSeed();
        const QString why = toetsKeuzeFout(keuze);
        if (!why.isEmpty()) return fail(why);
    } else {
        const ToetsCodeResult r = decodeToets(code);
        if (!r.ok) return fail(r.error);
        if (pdf.isEmpty()) return fail("Noem met --pdf het bestand voor de toets.");
        keuze = r.keuze;
    }
    const KlassenToets test(keuze);
    if (!test.missingThemes().empty()) return fail(missingThemesText(test.missingThemes()));
    const QString shown = encodeToets(keuze);
    out << shown << "\n";
    out.flush();
    if (pdf.isEmpty()) return 0;
    if (QFileInfo::exists(pdf) && !overwrite) {
        err << QString("Het bestand %1 bestaat al. Kies een andere naam of voeg --overschrijven "
                       "toe.\n")
                   .arg(pdf);
        err.flush();
        return 1;
    }
    QImage bar;
    loadBitmap("bar.bmp", bar, QSize(400, 225));
    const QString why = writeToetsPdf(buildToetsDocument(keuze, bar), pdf);
    if (!why.isEmpty()) {
        err << why << "\n";
        err.flush();
        return 1;
    }
    return 0;
}

} // namespace tellura
