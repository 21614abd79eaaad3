#pragma once

// The real windows on a screen of a chosen size, driven as a pupil does.

#include "practicedriver.h"
#include "ui/program.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace tellura::testing {

// Who takes a class test in a test that does not say: the name a pupil types, without the
// dialog, which would wait for a click.
inline const Pupil kTestPupil{"Anna de Vries", "5V2"};

inline void answerPupilDialog(Program& p, const std::optional<Pupil>& who = kTestPupil) {
    p.AskPupil = [who](const Pupil&) { return who; };
}

inline std::unique_ptr<Program> startProgram(int width = 1366, int height = 768) {
    auto p = std::make_unique<Program>(QRect(0, 0, width, height));
    answerPupilDialog(*p);
    p->start();
    return p;
}

// The same, with the themes' draws taken from a source of the test's own.
inline std::unique_ptr<Program> startProgram(int width, int height, RandomSource& draws) {
    auto p = std::make_unique<Program>(QRect(0, 0, width, height), draws);
    answerPupilDialog(*p);
    p->start();
    return p;
}

// "Oefenen" in the main menu, these themes at this level, and START, as a pupil clicks them.
inline PracticeDriver startPractice(Program& p, std::initializer_list<int> themes, int nivo) {
    TelTestForm& w = p.practiceWindow();
    QTest::mouseClick(p.menu->OefenButton, Qt::LeftButton);
    QApplication::setActiveWindow(&w);
    const PracticeDriver d(w);
    d.chooseThemes(themes);
    d.chooseLevel(nivo);
    d.start();
    return d;
}

// While it lives, answers every message box with OK and notes its text.
class MessageBoxWatcher {
public:
    MessageBoxWatcher() { arm(state_); }
    ~MessageBoxWatcher() { state_->alive = false; }
    QString text() const { return state_->text; }
    int count() const { return state_->count; }
    // How the last box looked: its font's pixel size, its symbol and the size of OK.
    int fontPixels() const { return state_->fontPixels; }
    int symbol() const { return state_->symbol; }
    QSize symbolSize() const { return state_->symbolSize; }
    QSize okSize() const { return state_->okSize; }
    QSize textSize() const { return state_->textSize; }

private:
    struct Seen {
        QString text;
        int count = 0;
        int fontPixels = 0;
        int symbol = 0;
        QSize symbolSize;
        QSize okSize;
        QSize textSize;
        bool alive = true;
    };
    static void arm(std::shared_ptr<Seen> seen) {
        QTimer::singleShot(20, [seen] {
            if (!seen->alive) return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen->text = box->text();
                ++seen->count;
                const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
                seen->fontPixels = (label ? label->font() : box->font()).pixelSize();
                if (label) seen->textSize = label->size();
                seen->symbol = box->property("symbol").toInt();
                seen->symbolSize = box->iconPixmap().size();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) seen->okSize = ok->size();
                box->accept();
            }
            arm(seen);
        });
    }
    std::shared_ptr<Seen> state_ = std::make_shared<Seen>();
};

// Answers the next question with two answers (askChoice) with the button of this text.
inline void answerNextChoice(const QString& button) {
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) return b->click();
    });
}

// While it lives, programs are looked for only in the given folder (the calculator button starts
// whatever it finds on the PATH).
class ScopedPath {
public:
    explicit ScopedPath(const QString& folder) : saved_(qgetenv("PATH")) {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~ScopedPath() { qputenv("PATH", saved_); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    QByteArray saved_;
};

inline void typeAnswer(TelTestForm& w, const QString& text) {
    PracticeDriver(w).answer(text);
}

} // namespace tellura::testing
