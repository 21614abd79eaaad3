#pragma once

// The data behind "Uitslagen": the overview is written into an in-memory SQLite database of its
// own and read back through Qt SQL models, so that every column sorts by its value and the window
// only places views over them; and the grade chart with its words for a screen reader.

#include "record/overview.h"

#include <QSortFilterProxyModel>
#include <QSqlQueryModel>
#include <vector>

class QChart;

namespace tellura {

// Shows the values of an SQL table as the overview writes them (a grade with its comma, a time
// in Dutch, "goed" for a 2, "oude code" for attempt 0) and hands the values themselves to sorting.
class OverzichtModel : public QSqlQueryModel {
public:
    enum class Kind { Text, Number, Grade, Time, Outcome, Share, Attempt };
    using QSqlQueryModel::QSqlQueryModel;
    void setKinds(std::vector<Kind> kinds) { kinds_ = std::move(kinds); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Kind> kinds_;
};

// The pupils' table and the questions' table of one window, each behind a sorter that sorts
// texts as a Dutch reader does. The database connection lives as long as this object.
class UitslagenTabellen {
public:
    explicit UitslagenTabellen(QObject* parent);
    ~UitslagenTabellen();
    UitslagenTabellen(const UitslagenTabellen&) = delete;
    UitslagenTabellen& operator=(const UitslagenTabellen&) = delete;

    // Writes the overview's rows anew, with the column heads a teacher reads.
    void fill(const ClassOverview& overview);
    QSortFilterProxyModel* leerlingen() const { return leerlingSort_; }
    QSortFilterProxyModel* vragen() const { return vraagSort_; }

private:
    QString connection_;
    OverzichtModel* leerlingen_;
    OverzichtModel* vragen_;
    QSortFilterProxyModel* leerlingSort_;
    QSortFilterProxyModel* vraagSort_;
};

// The number of pupils per whole grade, as bars; the caller owns the chart.
QChart* gradeChart(const ClassOverview& overview, double factor);
// The same chart in words, as a screen reader reads it.
QString gradeChartSummary(const ClassOverview& overview);

} // namespace tellura
