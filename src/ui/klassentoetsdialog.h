#pragma once

// The teacher's dialog for a class test: themes, level and length give a code to hand out,
// and the test can be printed as a PDF.

#include "series/klassentoets.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <functional>

namespace tellura {

class KlassentoetsDialog : public QDialog {
public:
    KlassentoetsDialog(const ThemeRegistry& themes, const QImage& barBitmap, int nivo,
                       double factor, QWidget* parent);

    ToetsKeuze keuze() const;
    QString code() const { return CodeLabel->text(); } // empty while the choices make none

    // Prints the current test to `path`; an existing file is replaced only when the teacher
    // says so. True when the file was written.
    bool printTo(const QString& path);
    void AfdrukkenButtonClick(); // asks for a file, then printTo
    void NieuweCodeButtonClick();

    // Asked before a file is replaced; a question box unless a test puts its own answer here.
    std::function<bool(const QString& path)> askOverwrite;
    // Tells the teacher how printing went; a message box unless a test listens here.
    std::function<void(QMessageBox::Icon icon, const QString& text)> tell;

    std::array<QCheckBox*, kThemeCount + 1> ThemeBoxes{}; // index 1..10
    std::array<QRadioButton*, 3> NivoItems{};
    QSpinBox* VragenVeld;
    QLabel* CodeLabel;
    QLabel* FoutLabel;
    QPushButton* NieuweCodeButton;
    QPushButton* AfdrukkenButton;
    QPushButton* SluitenButton;

private:
    void update();

    QImage bar_;
    double factor_;
    std::uint32_t seed_;
};

} // namespace tellura
