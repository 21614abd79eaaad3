#include "ui/klassentoetsdialog.h"

#include "drawing/colours.h"
#include "drawing/screenfit.h"
#include "files/savefile.h"
#include "series/toetsdruk.h"
#include "ui/controls.h"
#include "ui/printdialog.h"
#include "ui/savefiledialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>

namespace tellura {

namespace {} // namespace

KlassentoetsDialog::KlassentoetsDialog(const ThemeRegistry& themes, const QImage& barBitmap,
                                       int nivo, double factor, ToetsDialogMemory& memory,
                                       QWidget* parent)
    : QDialog(parent), bar_(barBitmap), factor_(factor), seed_(newToetsSeed()), memory_(memory) {
    const double f = factor;
    setWindowTitle("Klassentoets");
    setFixedSize(scaled(420, f), scaled(472, f));
    setFont(windowFont(14, f));

    auto* themeBox = new QGroupBox("Thema's", this);
    place(themeBox, 10, 8, 200, 300, f);
    setTextColour(themeBox, kPurple);
    for (int t = 1; t <= kThemeCount; ++t) {
        auto* box = new QCheckBox(" " + themeName(t), themeBox);
        place(box, 10, 22 + 27 * (t - 1), 185, 26, f);
        // Only themes this version has can be in a test.
        box->setEnabled(themes.find(t) != nullptr);
        box->setChecked(box->isEnabled());
        connect(box, &QCheckBox::toggled, this, [this] { choicesChanged(); });
        box->setObjectName(QString("ThemeBox%1").arg(t));
        ThemeBoxes[t] = box;
    }

    auto* nivoBox = new QGroupBox("Niveau", this);
    place(nivoBox, 220, 8, 190, 110, f);
    setTextColour(nivoBox, kPurple);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(nivoCaption(i + 1), nivoBox);
        place(r, 10, 24 + 27 * i, 170, 26, f);
        group->addButton(r, i);
        r->setObjectName(QString("NivoItem%1").arg(i + 1));
        NivoItems[i] = r;
    }
    NivoItems[std::clamp(nivo, 1, 3) - 1]->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) choicesChanged();
    });

    auto* questionsLabel = new QLabel("Aantal vragen:", this);
    place(questionsLabel, 220, 128, 110, 26, f);
    VragenVeld = new QSpinBox(this);
    VragenVeld->setObjectName("VragenVeld");
    place(VragenVeld, 335, 128, 75, 26, f);
    VragenVeld->setRange(kMinToetsQuestions, kMaxToetsQuestions);
    VragenVeld->setValue(10);
    nameAfterLabel(VragenVeld, questionsLabel);
    connect(VragenVeld, &QSpinBox::valueChanged, this, [this] { choicesChanged(); });

    auto* codeCaption = new QLabel("Toetscode:", this);
    place(codeCaption, 220, 162, 94, 22, f);
    CodeLabel = new QLabel(this);
    CodeLabel->setObjectName("CodeLabel");
    place(CodeLabel, 220, 184, 190, 38, f);
    CodeLabel->setFont(windowFont(28, f, true));
    CodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(CodeLabel, kBlue);
    FoutLabel = new QLabel(this);
    FoutLabel->setObjectName("FoutLabel");
    place(FoutLabel, 220, 224, 190, 42, f);
    FoutLabel->setWordWrap(true);
    FoutLabel->setFont(windowFont(13, f));
    setTextColour(FoutLabel, kMaroon);

    NieuweCodeButton = new QPushButton("Nieuwe code", this);
    NieuweCodeButton->setObjectName("NieuweCodeButton");
    place(NieuweCodeButton, 318, 158, 92, 26, f);
    connect(NieuweCodeButton, &QPushButton::clicked, this, [this] { NieuweCodeButtonClick(); });
    AfdrukkenButton = new QPushButton("Afdrukken...", this);
    AfdrukkenButton->setObjectName("AfdrukkenButton");
    place(AfdrukkenButton, 220, 270, 80, 30, f);
    AfdrukkenButton->setAccessibleDescription("Drukt de toets af op een printer");
    connect(AfdrukkenButton, &QPushButton::clicked, this, [this] { AfdrukkenButtonClick(); });
    // Also without a printer: the test as a file, to print elsewhere or to keep.
    OpslaanButton = new QPushButton("Opslaan als PDF...", this);
    OpslaanButton->setObjectName("OpslaanButton");
    place(OpslaanButton, 304, 270, 106, 30, f);
    fitCaption(OpslaanButton, 14, 6, f);
    OpslaanButton->setAccessibleDescription("Bewaart de toets als PDF-bestand");
    connect(OpslaanButton, &QPushButton::clicked, this, [this] { OpslaanButtonClick(); });

    auto* eerdereLabel = new QLabel("Eerdere toetscode:", this);
    place(eerdereLabel, 10, 318, 140, 28, f);
    EerdereCodeVeld = new QLineEdit(this);
    EerdereCodeVeld->setObjectName("EerdereCodeVeld");
    place(EerdereCodeVeld, 150, 318, 128, 28, f);
    EerdereCodeVeld->setFont(windowFont(16, f, true));
    EerdereCodeVeld->setMaxLength(16);
    EerdereCodeVeld->setAccessibleName("Eerdere toetscode");
    EerdereCodeVeld->setToolTip("Typ de code van een eerdere toets om hem opnieuw af te drukken");
    eerdereLabel->setBuddy(EerdereCodeVeld);
    connect(EerdereCodeVeld, &QLineEdit::textEdited, this, [this] { EerdereCodeVeldEdited(); });
    EerdereCodeFout = new QLabel(this);
    EerdereCodeFout->setObjectName("EerdereCodeFout");
    place(EerdereCodeFout, 10, 350, 300, 50, f);
    EerdereCodeFout->setWordWrap(true);
    EerdereCodeFout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    EerdereCodeFout->setFont(windowFont(13, f));
    setTextColour(EerdereCodeFout, kMaroon);

    // What a test without the school's server can promise, said where the code is made.
    ZonderServerLabel = new QLabel(kZonderServerText, this);
    ZonderServerLabel->setObjectName("ZonderServerLabel");
    place(ZonderServerLabel, 10, 404, 400, 62, f);
    ZonderServerLabel->setWordWrap(true);
    ZonderServerLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ZonderServerLabel->setFont(windowFont(12, f));
    ZonderServerLabel->setAccessibleName("Zonder server van school");
    ZonderServerLabel->setAccessibleDescription(kZonderServerText);
    // Read out with the dialog's title when it opens.
    setAccessibleDescription(kZonderServerText);

    ServerButton = new QPushButton("Op de server...", this);
    ServerButton->setObjectName("ServerButton");
    place(ServerButton, 290, 318, 120, 28, f);
    ServerButton->setAccessibleDescription("Zet deze toets op de server van school: die bewaart "
                                           "de antwoorden en telt ze");
    ServerButton->hide();
    connect(ServerButton, &QPushButton::clicked, this, [this] { ServerButtonClick(); });

    SluitenButton = new QPushButton("Sluiten", this);
    SluitenButton->setObjectName("SluitenButton");
    place(SluitenButton, 318, 370, 92, 30, f);
    connect(SluitenButton, &QPushButton::clicked, this, &QDialog::accept);

    choosePrinter = [this](QPrinter& printer, const QString& suggested) {
        return askPrinter(printer, "Klassentoets afdrukken", suggested, this);
    };
    // Check marks, radio dots and the spin arrows grow with the fonts, as in the test window.
    setStyleSheet(QString("QCheckBox::indicator, QRadioButton::indicator { width: %1px; height: "
                          "%1px; } QSpinBox::up-button, QSpinBox::down-button { width: %2px; }")
                      .arg(scaled(14, f))
                      .arg(scaled(18, f)));
    if (memory_.keuze) showChoices(*memory_.keuze);
    update();
}

bool KlassentoetsDialog::askOverwrite(const QString& path) {
    return askChoice(
        this, "Klassentoets",
        QString("Het bestand %1 bestaat al. Wilt u het vervangen?").arg(quotedPath(path)),
        "Vervangen", "Niet vervangen", factor_);
}

void KlassentoetsDialog::tell(QMessageBox::Icon icon, const QString& text) {
    showMessage(this, icon, "Klassentoets", text, factor_);
}

QString KlassentoetsDialog::chooseFile(const QString& suggested) {
    // printTo asks before a file is replaced, not Qt's dialog.
    return askSaveFileName(this, "Klassentoets opslaan als PDF", suggested, "PDF-bestanden (*.pdf)",
                           QFileDialog::DontConfirmOverwrite);
}

ToetsKeuze KlassentoetsDialog::keuze() const {
    ToetsKeuze k;
    for (int t = 1; t <= kThemeCount; ++t)
        k.themes[t] = ThemeBoxes[t]->isChecked() && ThemeBoxes[t]->isEnabled();
    for (int i = 0; i < 3; ++i)
        if (NivoItems[i]->isChecked()) k.nivo = i + 1;
    k.questions = VragenVeld->value();
    k.seed = seed_;
    return k;
}

void KlassentoetsDialog::showChoices(const ToetsKeuze& k) {
    showing_ = true;
    for (int t = 1; t <= kThemeCount; ++t)
        ThemeBoxes[t]->setChecked(k.themes[t] && ThemeBoxes[t]->isEnabled());
    NivoItems[std::clamp(k.nivo, 1, 3) - 1]->setChecked(true);
    VragenVeld->setValue(k.questions);
    seed_ = k.seed;
    showing_ = false;
}

void KlassentoetsDialog::offerServer() {
    ServerButton->setVisible(bool(registerOnServer));
}

void KlassentoetsDialog::ServerButtonClick() {
    const ToetsKeuze k = keuze();
    if (!registerOnServer || !toetsKeuzeFout(k).isEmpty()) return;
    ServerButton->setEnabled(false);
    FoutLabel->setText("Even geduld: de toets gaat naar de server van school.");
    QPointer<KlassentoetsDialog> self(this);
    registerOnServer(k, [self](const QString& code, const TestHours& hours, const QString& why) {
        if (self) self->registered(code, hours, why);
    });
}

void KlassentoetsDialog::registered(const QString& code, const TestHours& hours,
                                    const QString& why) {
    ServerButton->setEnabled(true);
    if (code.isEmpty()) {
        FoutLabel->setText(QString());
        tell(QMessageBox::Warning,
             "De toets kon niet op de server van school gezet worden. " + why);
        return;
    }
    serverCode_ = code;
    update();
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const QString text =
        QString("Deze toets staat op de server van school, open tot %1. De server bewaart de "
                "antwoorden en telt ze; leerlingen typen de code bij \"Toetscode:\".")
            .arg(dutch.toString(hours.closes.toLocalTime(), "d MMMM HH:mm"));
    ZonderServerLabel->setText(text);
    ZonderServerLabel->setAccessibleDescription(text);
    tell(QMessageBox::Information, QString("De toets staat op de server van school. De toetscode "
                                           "is %1.")
                                       .arg(code));
}

void KlassentoetsDialog::choicesChanged() {
    if (showing_) return;
    // Other choices make another test: the registered one stays on the server as it is.
    serverCode_.clear();
    ZonderServerLabel->setText(kZonderServerText);
    ZonderServerLabel->setAccessibleDescription(kZonderServerText);
    // The choices make another code than the one typed.
    EerdereCodeVeld->clear();
    update();
}

// Why the typed code cannot be printed here, or an empty text with its choices in `k`.
QString KlassentoetsDialog::typedCodeFault(ToetsKeuze& k) const {
    // Its questions are the server's, for a teacher's login only.
    if (!serverToetsCode(EerdereCodeVeld->text()).isEmpty())
        return QStringLiteral("Een toets van de server van school druk je af met tellura "
                              "--toets %1 --pdf BESTAND.")
            .arg(serverToetsCode(EerdereCodeVeld->text()));
    const ToetsCodeResult r = decodeToets(EerdereCodeVeld->text());
    if (!r.ok) return r.error;
    std::vector<int> missing;
    for (int t = 1; t <= kThemeCount; ++t)
        if (r.keuze.themes[t] && !ThemeBoxes[t]->isEnabled()) missing.push_back(t);
    if (!missing.empty()) return missingThemesText(missing);
    k = r.keuze;
    return QString();
}

void KlassentoetsDialog::EerdereCodeVeldEdited() {
    ToetsKeuze k;
    if (!EerdereCodeVeld->text().trimmed().isEmpty() && typedCodeFault(k).isEmpty()) showChoices(k);
    update();
}

void KlassentoetsDialog::update() {
    const ToetsKeuze k = keuze();
    QString typedWhy;
    if (!EerdereCodeVeld->text().trimmed().isEmpty()) {
        ToetsKeuze typed;
        typedWhy = typedCodeFault(typed);
    }
    const QString why = toetsKeuzeFout(k);
    const bool printable = why.isEmpty() && typedWhy.isEmpty();
    CodeLabel->setText(!printable              ? QString()
                       : serverCode_.isEmpty() ? encodeToets(k)
                                               : serverCode_);
    // A server's code is longer: it is written smaller, to fit the same room.
    CodeLabel->setFont(windowFont(serverCode_.isEmpty() ? 28 : 22, factor_, true));
    FoutLabel->setText(why);
    EerdereCodeFout->setText(typedWhy);
    AfdrukkenButton->setEnabled(printable);
    OpslaanButton->setEnabled(printable);
    memory_.keuze = k;
}

void KlassentoetsDialog::NieuweCodeButtonClick() {
    seed_ = newToetsSeed();
    serverCode_.clear();
    ZonderServerLabel->setText(kZonderServerText);
    ZonderServerLabel->setAccessibleDescription(kZonderServerText);
    EerdereCodeVeld->clear();
    update();
}

QString KlassentoetsDialog::startFolder() const {
    if (!memory_.folder.isEmpty() && QFileInfo(memory_.folder).isDir()) return memory_.folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString KlassentoetsDialog::suggestedPath() const {
    QString bare = code();
    bare.remove('-');
    return QDir(startFolder()).filePath("klassentoets-" + bare + ".pdf");
}

void KlassentoetsDialog::OpslaanButtonClick() {
    if (code().isEmpty()) return;
    QString suggested = suggestedPath();
    for (;;) {
        const QString path = chooseFile(suggested);
        if (path.isEmpty()) return;
        memory_.folder = QFileInfo(path).absolutePath();
        if (printTo(path)) return;
        suggested = path; // another name, or the same once more
    }
}

bool KlassentoetsDialog::printTo(const QString& path) {
    if (!toetsKeuzeFout(keuze()).isEmpty()) return false;
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !askOverwrite(path)) return false;
    return savePdf(path);
}

bool KlassentoetsDialog::savePdf(const QString& path) {
    const ToetsKeuze k = keuze();
    if (!toetsKeuzeFout(k).isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ToetsDocument doc = buildToetsDocument(k, bar_);
    doc.code = code(); // the server's, once the test is there
    const QString why = writeToetsPdf(doc, path);
    QApplication::restoreOverrideCursor();
    if (!why.isEmpty()) {
        tell(QMessageBox::Warning, why);
        return false;
    }
    tell(QMessageBox::Information,
         QString("De toets %1 staat in %2.").arg(code(), quotedPath(path)));
    return true;
}

void KlassentoetsDialog::AfdrukkenButtonClick() {
    if (code().isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    setToetsPage(printer);
    printer.setFullPage(true);
    printer.setDocName("Klassentoets " + code());
    printer.setCreator("Tellura Bovenbouw");
    if (!choosePrinter(printer, suggestedPath())) return;
    printOn(printer);
}

bool KlassentoetsDialog::printOn(QPrinter& printer) {
    const ToetsKeuze k = keuze();
    if (!toetsKeuzeFout(k).isEmpty()) return false;
    // A file is written as every PDF of the program is: whole, or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = printer.outputFileName();
        if (!path.isEmpty()) memory_.folder = QFileInfo(path).absolutePath();
        return savePdf(path);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ToetsDocument doc = buildToetsDocument(k, bar_);
    doc.code = code();
    printer.setResolution(kToetsDotsPerInch);
    const bool printed = paintToetsDocument(doc, printer);
    QApplication::restoreOverrideCursor();
    const QString name = quotedPrinterName(printer);
    if (!printed) {
        tell(QMessageBox::Warning,
             QString("De toets kon niet worden afgedrukt op %1. Kies een andere printer, of "
                     "sla de toets op als PDF.")
                 .arg(name));
        return false;
    }
    tell(QMessageBox::Information,
         QString("De toets %1 is naar de printer %2 gestuurd.").arg(code(), name));
    return true;
}

} // namespace tellura
