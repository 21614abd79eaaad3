#pragma once

// The real windows on a screen of a chosen size, driven as a pupil does.

#include "ui/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace tellura::testing {

inline std::unique_ptr<Program> startProgram(int width = 1366, int height = 768) {
    auto p = std::make_unique<Program>(QRect(0, 0, width, height));
    p->start();
    return p;
}

// The same, with the themes' draws taken from a source of the test's own.
inline std::unique_ptr<Program> startProgram(int width, int height, RandomSource& draws) {
    auto p = std::make_unique<Program>(QRect(0, 0, width, height), draws);
    p->start();
    return p;
}

// While it lives, answers every message box with OK and notes its text.
class MessageBoxWatcher {
public:
    MessageBoxWatcher() { arm(state_); }
    ~MessageBoxWatcher() { state_->alive = false; }
    QString text() const { return state_->text; }
    int count() const { return state_->count; }

private:
    struct Seen {
        QString text;
        int count = 0;
        bool alive = true;
    };
    static void arm(std::shared_ptr<Seen> seen) {
        QTimer::singleShot(20, [seen] {
            if (!seen->alive) return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen->text = box->text();
                ++seen->count;
                box->accept();
            }
            arm(seen);
        });
    }
    std::shared_ptr<Seen> state_ = std::make_shared<Seen>();
};

inline void typeAnswer(TelTestForm& w, const QString& text) {
    w.InvoerVeld->setFocus();
    w.InvoerVeld->selectAll();
    QTest::keyClicks(w.InvoerVeld, text);
    QTest::keyClick(w.InvoerVeld, Qt::Key_Return);
}

} // namespace tellura::testing
