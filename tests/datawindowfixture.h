#pragma once

// What a teacher or a pupil reads in a window of data, as lines: every visible label, field and
// button with its text, every table's heads and cells as shown, and what a screen reader hears
// of the charts.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtCharts/QChartView>
#include <string>

namespace tellura::testing {

inline QString tableLines(const QTableView& t) {
    const QAbstractItemModel* m = t.model();
    QString out = "table " + t.accessibleName() + ":";
    for (int c = 0; c < m->columnCount(); ++c)
        out += (c ? " | " : " ") + m->headerData(c, Qt::Horizontal).toString();
    out += "\n";
    for (int r = 0; r < m->rowCount(); ++r) {
        out += " ";
        for (int c = 0; c < m->columnCount(); ++c)
            out += (c ? " | " : " ") + m->index(r, c).data().toString();
        out += "\n";
    }
    return out;
}

inline std::string readDataWindow(const QWidget& w) {
    QString out = "caption " + w.windowTitle() + "\n";
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w)) continue;
        const QString off = c->isEnabled() ? "" : " (disabled)";
        if (const auto* l = qobject_cast<const QLabel*>(c)) {
            if (!l->text().isEmpty()) out += "label " + l->text() + "\n";
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
            if (!qobject_cast<const QAbstractItemView*>(b->parentWidget()))
                out += "button " + b->text() + off + "\n";
        } else if (const auto* e = qobject_cast<const QLineEdit*>(c)) {
            if (!qobject_cast<const QAbstractItemView*>(e->parentWidget()))
                out += "field " + e->accessibleName() + ": " + e->text() + "\n";
        } else if (const auto* t = qobject_cast<const QTableView*>(c)) {
            out += tableLines(*t);
        } else if (const auto* list = qobject_cast<const QListWidget*>(c)) {
            out += "list " + list->accessibleName() + ":\n";
            for (int i = 0; i < list->count(); ++i)
                out += "  " + list->item(i)->text() + "\n";
        } else if (const auto* chart = qobject_cast<const QChartView*>(c)) {
            out +=
                "chart " + chart->accessibleName() + ": " + chart->accessibleDescription() + "\n";
        }
    }
    return out.toStdString();
}

} // namespace tellura::testing
