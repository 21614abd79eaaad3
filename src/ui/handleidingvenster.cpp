#include "ui/handleidingvenster.h"

#include "drawing/datafiles.h"
#include "files/savefile.h"
#include "ui/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBlock>
#include <cerrno>

namespace tellura {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 440;
// Far more than the guide: a file that large is not the guide.
constexpr qint64 kMaxBytes = 1 << 20;

bool underline(const QString& line, QChar c) {
    return line.size() >= 3 && line.count(c) == line.size();
}

bool startsItem(const QString& line) {
    static const QRegularExpression item(QStringLiteral("^(- |\\d+\\. )"));
    return item.match(line).hasMatch();
}

// Builds the page block by block: a paragraph or an item gathers its lines until a blank line
// or the next item.
struct Page {
    QString html;
    QString open; // the text of the paragraph or item being gathered
    bool item = false;
    QStringList code;

    void endBlock() {
        if (!open.isEmpty())
            html += item ? QStringLiteral("<p style=\"margin-left:20px\">%1</p>").arg(open)
                         : QStringLiteral("<p>%1</p>").arg(open);
        open.clear();
        item = false;
        if (!code.isEmpty()) html += QStringLiteral("<pre>%1</pre>").arg(code.join('\n'));
        code.clear();
    }
    void add(const QString& line) {
        const QString words = line.trimmed().toHtmlEscaped();
        open = open.isEmpty() ? words : open + QLatin1Char(' ') + words;
    }
};

} // namespace

QString handleidingHtml(const QString& text) {
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    Page page;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (line.trimmed().isEmpty()) {
            page.endBlock();
        } else if (!line.front().isSpace() && (underline(next, '=') || underline(next, '-'))) {
            page.endBlock();
            const char* tag = underline(next, '=') ? "h2" : "h3";
            page.html += QStringLiteral("<%1>%2</%1>").arg(tag, line.trimmed().toHtmlEscaped());
            ++i; // the underline itself
        } else if (line.startsWith(QLatin1String("    "))) {
            if (!page.open.isEmpty()) page.endBlock();
            page.code << line.mid(4).toHtmlEscaped();
        } else if (startsItem(line)) {
            page.endBlock();
            page.item = true;
            page.add(line);
        } else {
            if (!page.code.isEmpty()) page.endBlock();
            page.add(line);
        }
    }
    page.endBlock();
    return page.html;
}

QString readHandleiding(const QString& path) {
    const QString missing = QStringLiteral("De handleiding is niet gevonden: het bestand "
                                           "handleiding.txt ontbreekt bij dit programma.");
    if (path.isEmpty()) return missing;
    QFile file(path);
    if (QFileInfo(path).isDir())
        return QStringLiteral("De handleiding kan niet worden gelezen: %1.")
            .arg(fileErrorReason(QFileDevice::OpenError, EISDIR));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("De handleiding kan niet worden gelezen: %1.")
            .arg(fileErrorReason(file.error(), errno));
    if (file.size() > kMaxBytes)
        return QStringLiteral("De handleiding kan niet worden gelezen: het bestand %1 is te "
                              "groot.")
            .arg(quotedPath(path));
    return QString::fromUtf8(file.readAll());
}

HandleidingVenster::HandleidingVenster(const QString& path, double f, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Tellura Bovenbouw: Handleiding");
    setAccessibleName("Handleiding");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(scaled(kWidth, f), scaled(kHeight, f));
    setFont(windowFont(15, f));

    auto* zoekLabel = new QLabel("&Zoeken:", this);
    place(zoekLabel, 10, 10, 70, 26, f);
    ZoekVeld = new QLineEdit(this);
    ZoekVeld->setObjectName("ZoekVeld");
    place(ZoekVeld, 82, 10, 300, 26, f);
    zoekLabel->setBuddy(ZoekVeld);
    ZoekVeld->setAccessibleName("Zoeken in de handleiding");
    ZoekVeld->setToolTip("Typ een woord en druk op Enter: de volgende plek waar het staat");
    connect(ZoekVeld, &QLineEdit::returnPressed, this, [this] { ZoekVolgende(); });
    VolgendeButton = new QPushButton("&Volgende", this);
    VolgendeButton->setObjectName("VolgendeButton");
    place(VolgendeButton, 390, 10, 100, 26, f);
    VolgendeButton->setAccessibleDescription("Zoekt de volgende plek van het woord (F3)");
    connect(VolgendeButton, &QPushButton::clicked, this, [this] { ZoekVolgende(); });
    ZoekMelding = new QLabel(this);
    ZoekMelding->setObjectName("ZoekMelding");
    place(ZoekMelding, 10, 40, 580, 22, f);
    ZoekMelding->setAccessibleName("Zoekresultaat");

    TekstVeld = new QTextBrowser(this);
    TekstVeld->setObjectName("TekstVeld");
    place(TekstVeld, 10, 66, 580, 326, f);
    // Read with the keyboard too: the cursor moves through the text and selects it.
    TekstVeld->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TekstVeld->setOpenLinks(false);
    TekstVeld->setFont(windowFont(15, f));
    TekstVeld->setAccessibleName("Tekst van de handleiding");
    TekstVeld->setHtml(handleidingHtml(readHandleiding(path)));

    SluitenButton = new QPushButton("Sluiten", this);
    SluitenButton->setObjectName("SluitenButton");
    place(SluitenButton, 490, 402, 100, 28, f);
    connect(SluitenButton, &QPushButton::clicked, this, &QDialog::close);

    // Enter in the search field searches; it never closes the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    enterPressesButtons(this);
    auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(again, &QShortcut::activated, this, [this] { ZoekVolgende(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        ZoekVeld->setFocus();
        ZoekVeld->selectAll();
    });
    setTabOrder(ZoekVeld, VolgendeButton);
    setTabOrder(VolgendeButton, TekstVeld);
    setTabOrder(TekstVeld, SluitenButton);
    ZoekVeld->setFocus();
}

void HandleidingVenster::focusSearch() {
    ZoekVeld->setFocus();
}

bool HandleidingVenster::ZoekVolgende() {
    const QString wanted = ZoekVeld->text().trimmed();
    if (wanted.isEmpty()) {
        say("Typ eerst een woord om te zoeken.");
        return false;
    }
    bool fromTop = false;
    if (!TekstVeld->find(wanted)) {
        // Past the last place: once more from the top.
        QTextCursor top = TekstVeld->textCursor();
        top.movePosition(QTextCursor::Start);
        TekstVeld->setTextCursor(top);
        fromTop = TekstVeld->find(wanted);
        if (!fromTop) {
            say(QString("Niet gevonden: \"%1\" staat niet in de handleiding.").arg(wanted));
            return false;
        }
    }
    // Which place of how many, and the words around it, to hear where it is.
    const QTextCursor here = TekstVeld->textCursor();
    int place = 0, places = 0;
    for (QTextCursor c = TekstVeld->document()->find(wanted); !c.isNull();
         c = TekstVeld->document()->find(wanted, c)) {
        ++places;
        if (c.selectionStart() <= here.selectionStart()) place = places;
    }
    QString around = here.block().text().simplified();
    if (around.size() > 80) around = around.left(78) + QStringLiteral("...");
    say(QString("Gevonden%1, plek %2 van %3: %4")
            .arg(fromTop ? ", weer vanaf het begin" : "")
            .arg(place)
            .arg(places)
            .arg(around));
    return true;
}

void HandleidingVenster::say(const QString& text) {
    ZoekMelding->setText(text);
    ZoekMelding->setAccessibleDescription(text);
    QAccessibleEvent changed(ZoekMelding, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    // The focused field says it too, so that a screen reader reads it out.
    ZoekVeld->setAccessibleDescription(text);
    QAccessibleEvent described(ZoekVeld, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

bool HandleidingToets::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // A key reaches the window of the screen first, then the widget with the focus.
    QWidget* over = qobject_cast<QWidget*>(watched);
    if (!over) over = QApplication::focusWidget();
    if (!over) over = QApplication::activeWindow();
    open(over ? over->window() : nullptr);
    return true;
}

void HandleidingToets::open(QWidget* over) {
    if (open_) {
        open_->raise();
        open_->activateWindow();
        open_->focusSearch();
        return;
    }
    open_ = new HandleidingVenster(findDataFile("handleiding.txt"), fit_.Factor, over);
    open_->show();
    open_->activateWindow();
}

} // namespace tellura
