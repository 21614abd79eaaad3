#include "ui/program.h"

#include "drawing/datafiles.h"
#include "ui/controls.h"
#include "ui/leerlingdialog.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSettings>

namespace tellura {

Program::Program(const QRect& usable) : themes(makeThemes()) {
    createWindows(usable, random);
}

Program::Program(const QRect& usable, RandomSource& draws) : themes(makeThemes()) {
    createWindows(usable, draws);
}

void Program::openRecord(const QString& path, const ServerSettings& server) {
    record = std::make_unique<RecordWriter>(path, server);
    QObject::connect(
        record.get(), &RecordWriter::notice, practice.get(), [this](const QString& text) {
            showMessage(practice->isVisible() ? static_cast<QWidget*>(practice.get()) : menu.get(),
                        QMessageBox::Information, "Tellura Bovenbouw", text, st.fit.Factor);
        });
    practice->setRecord(record.get());
    recordPlace = {record.get(), path, server};
    QSettings settings(QSettings::UserScope, "Tellura", "leerling");
    practice->setPupil(rememberedPupil(settings));
}

void Program::wireRecordWindows() {
    menu->OpenVoortgang = [this] {
        QSettings pupils(QSettings::UserScope, "Tellura", "leerling");
        openVoortgang(recordPlace, pupils, st.fit.Factor, menu.get());
    };
    menu->AskName = [this] {
        QSettings pupils(QSettings::UserScope, "Tellura", "leerling");
        if (const std::optional<Pupil> who = askPupil(pupils, st.fit.Factor, menu.get()))
            practice->setPupil(*who);
    };
    practice->OpenUitslagen = [this](const QString& typedCode) {
        openUitslagen(recordPlace, typedCode, st.fit.Factor, practice.get());
    };
}

void Program::createWindows(const QRect& usable, RandomSource& draws) {
    menu = std::make_unique<TelMainForm>(st, usable);
    practice = std::make_unique<TelTestForm>(st, draws, themes, *menu);
    menu->setPracticeWindow(practice.get());
    help = std::make_unique<THelpScherm>(st, *menu);
    menu->setHelpScreen(help.get());
    practice->OpenHelpScreen = [this](int topic) { help->openTopic(topic, practice.get()); };
    wireRecordWindows();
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

bool installQtDutch(QTranslator& translator) {
    if (!translator.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace tellura
