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

Program::Program(const QRect& usable) : Program(usable, random) {}

Program::Program(const QRect& usable, RandomSource& draws) : themes(makeThemes()), draws_(draws) {
    QCoreApplication::instance()->installEventFilter(&handleiding);
    // The practice window's pictures are looked at on a thread while the menu is built.
    practicePictures_ = std::async(std::launch::async, &TelTestForm::missingPictures).share();
    menu = std::make_unique<TelMainForm>(st, usable);
    menu->setPracticeWindow([this]() -> TelTestForm& { return practiceWindow(); });
    menu->setHelpScreen([this]() -> THelpScherm& { return helpWindow(); });
    wireRecordWindows();
}

void Program::openRecord(const QString& path, const ServerSettings& server) {
    record = std::make_unique<RecordWriter>(path, server);
    QObject::connect(record.get(), &RecordWriter::notice, menu.get(), [this](const QString& text) {
        const bool practising = practice_ && practice_->isVisible();
        showMessage(practising ? static_cast<QWidget*>(practice_.get()) : menu.get(),
                    QMessageBox::Information, "Tellura Bovenbouw", text, st.fit.Factor);
    });
    recordPlace = {record.get(), path, server};
    if (practice_) attachRecord();
}

void Program::attachRecord() {
    practice_->setRecord(record.get());
    QSettings settings(QSettings::UserScope, "Tellura", "leerling");
    practice_->setPupil(rememberedPupil(settings));
}

void Program::wireRecordWindows() {
    menu->OpenVoortgang = [this] {
        QSettings pupils(QSettings::UserScope, "Tellura", "leerling");
        openVoortgang(recordPlace, pupils, st.fit.Factor, menu.get());
    };
    // The name is remembered; a practice window built later reads it there.
    menu->AskName = [this] {
        QSettings pupils(QSettings::UserScope, "Tellura", "leerling");
        if (const std::optional<Pupil> who = askPupil(pupils, st.fit.Factor, menu.get()))
            if (practice_) practice_->setPupil(*who);
    };
}

// The information window reads what the practice window set up (the surfaces' lines, the
// scratch picture) and the demonstrations read its decimal separator: both are built together.
void Program::createWindows() {
    practice_ = std::make_unique<TelTestForm>(st, draws_, themes, *menu);
    help_ = std::make_unique<THelpScherm>(st, *menu);
    practice_->OpenHelpScreen = [this](int topic) { help_->openTopic(topic, practice_.get()); };
    practice_->OpenUitslagen = [this](const QString& typedCode) {
        openUitslagen(recordPlace, typedCode, st.fit.Factor, practice_.get());
    };
    if (AskPupil)
        practice_->AskPupil = [this](const Pupil& known) {
            return AskPupil ? AskPupil(known) : std::nullopt;
        };
    if (record) attachRecord();
}

TelTestForm& Program::practiceWindow() {
    if (!practice_) createWindows();
    return *practice_;
}

THelpScherm& Program::helpWindow() {
    if (!help_) createWindows();
    return *help_;
}

QStringList Program::missingFiles() const {
    return menu->missingFiles() + (practice_ ? practice_->missingFiles() : practicePictures_.get());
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
    // Numbers, dates and sizes that Qt writes itself follow the program's language, not LANG.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    if (!translator.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace tellura
