#include "ui/uitslagenmodel.h"

#include "drawing/screenfit.h"
#include "record/overviewpdf.h"
#include "series/klassentoets.h"
#include "series/toetsuitslag.h"
#include "ui/controls.h"

#include <QAtomicInt>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCollator>
#include <QDateTime>
#include <QGraphicsLayout>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <algorithm>
#include <array>
#include <cmath>

namespace tellura {

namespace {

using Kind = OverzichtModel::Kind;

const QLocale& dutch() {
    static const QLocale l(QLocale::Dutch, QLocale::Netherlands);
    return l;
}

QString nextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("tellura-uitslagen-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Texts as a Dutch reader sorts them, whatever the computer's own language: capitals and
// accents only decide between names that are otherwise the same. Numbers by their value, and an
// empty cell after every value.
class DutchSort : public QSortFilterProxyModel {
public:
    explicit DutchSort(QObject* parent) : QSortFilterProxyModel(parent) {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        collator_.setNumericMode(true);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QVariant l = left.data(sortRole()), r = right.data(sortRole());
        if (!l.isValid() || !r.isValid()) return l.isValid() && !r.isValid();
        if (l.userType() == QMetaType::QString && r.userType() == QMetaType::QString)
            return collator_.compare(l.toString(), r.toString()) < 0;
        return QVariant::compare(l, r) == QPartialOrdering::Less;
    }

private:
    QCollator collator_{QLocale(QLocale::Dutch, QLocale::Netherlands)};
};

QSortFilterProxyModel* sorter(QSqlQueryModel* source, QObject* parent) {
    auto* p = new DutchSort(parent);
    p->setSourceModel(source);
    p->setSortRole(Qt::EditRole);
    return p;
}

QVariant orNull(const std::optional<qint64>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

QVariant OverzichtModel::data(const QModelIndex& index, int role) const {
    const QVariant raw = QSqlQueryModel::data(index, Qt::DisplayRole);
    const Kind kind = std::size_t(index.column()) < kinds_.size()
                          ? kinds_[std::size_t(index.column())]
                          : Kind::Text;
    if (role == Qt::EditRole) return raw.isNull() ? QVariant() : raw;
    if (role == Qt::TextAlignmentRole)
        return kind == Kind::Number || kind == Kind::Grade || kind == Kind::Share
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // A long name or theme may be cut short on screen; its tooltip shows it whole.
    const bool whole = role == Qt::ToolTipRole && kind == Kind::Text;
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && !whole)
        return QSqlQueryModel::data(index, role);
    if (raw.isNull()) return kind == Kind::Grade ? QStringLiteral("niet af") : QString();
    switch (kind) {
    case Kind::Grade:
        return cijferText(raw.toDouble());
    case Kind::Share:
        return dutch().toString(raw.toDouble(), 'f', 2);
    case Kind::Time: {
        const QDateTime t = QDateTime::fromString(raw.toString(), Qt::ISODate);
        return t.isValid() ? dutch().toString(t, QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
    }
    case Kind::Outcome:
        return outcomeWord(Outcome(std::clamp(raw.toInt(), 0, 3)));
    case Kind::Attempt:
        return attemptText(raw.toInt());
    case Kind::Number:
    case Kind::Text:
        break;
    }
    return raw.toString();
}

UitslagenTabellen::UitslagenTabellen(QObject* parent) : connection_(nextConnectionName()) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    leerlingen_ = new OverzichtModel(parent);
    vragen_ = new OverzichtModel(parent);
    leerlingSort_ = sorter(leerlingen_, parent);
    vraagSort_ = sorter(vragen_, parent);
}

UitslagenTabellen::~UitslagenTabellen() {
    // The models let go of their queries before the connection goes.
    leerlingen_->clear();
    vragen_->clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void UitslagenTabellen::fill(const ClassOverview& overview) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    const int vragen = int(overview.questions.size());
    q.exec(QStringLiteral("DROP TABLE IF EXISTS leerling"));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS vraag"));
    QStringList columns{QStringLiteral("naam TEXT"),      QStringLiteral("klas TEXT"),
                        QStringLiteral("punten INTEGER"), QStringLiteral("cijfer REAL"),
                        QStringLiteral("tijd TEXT"),      QStringLiteral("poging INTEGER")};
    QStringList names{QStringLiteral("naam"),   QStringLiteral("klas"), QStringLiteral("punten"),
                      QStringLiteral("cijfer"), QStringLiteral("tijd"), QStringLiteral("poging")};
    for (int i = 1; i <= vragen; ++i) {
        columns << QStringLiteral("v%1 INTEGER").arg(i);
        names << QStringLiteral("v%1").arg(i);
    }
    q.exec(QStringLiteral("CREATE TABLE leerling (%1)").arg(columns.join(QStringLiteral(", "))));
    q.exec(QStringLiteral("CREATE TABLE vraag (nummer INTEGER, thema TEXT, pwaarde REAL, "
                          "fout_antwoord INTEGER, fout_aantal INTEGER, fout_soort TEXT, "
                          "fout_soort_aantal INTEGER)"));
    db.transaction();
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    q.prepare(QStringLiteral("INSERT INTO leerling VALUES (%1)").arg(marks.join(QLatin1Char(','))));
    for (const PupilResult& p : overview.pupils) {
        q.addBindValue(p.name);
        q.addBindValue(p.klas);
        q.addBindValue(p.points);
        // No grade for an attempt that has not ended: the view writes "niet af".
        q.addBindValue(p.ended ? QVariant(p.cijfer) : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(p.finished.isValid()
                           ? QVariant(p.finished.toLocalTime().toString(Qt::ISODate))
                           : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(p.attempt);
        for (int i = 0; i < vragen; ++i) {
            const Outcome o =
                std::size_t(i) < p.outcomes.size() ? p.outcomes[std::size_t(i)] : Outcome::Open;
            q.addBindValue(o == Outcome::Open ? QVariant(QMetaType(QMetaType::Int))
                                              : QVariant(int(o)));
        }
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO vraag VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QuestionStats& s : overview.questions) {
        q.addBindValue(s.number);
        q.addBindValue(themeName(s.theme));
        q.addBindValue(s.answered ? QVariant(s.pValue()) : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(orNull(s.commonWrong));
        q.addBindValue(s.commonWrong ? QVariant(s.commonWrongCount)
                                     : QVariant(QMetaType(QMetaType::Int)));
        q.addBindValue(s.commonMistake);
        q.addBindValue(s.commonMistakeCount ? QVariant(s.commonMistakeCount)
                                            : QVariant(QMetaType(QMetaType::Int)));
        q.exec();
    }
    db.commit();

    std::vector<Kind> kinds{Kind::Text,  Kind::Text, Kind::Number,
                            Kind::Grade, Kind::Time, Kind::Attempt};
    kinds.resize(kinds.size() + std::size_t(vragen), Kind::Outcome);
    leerlingen_->setKinds(kinds);
    leerlingen_->setQuery(
        QStringLiteral("SELECT %1 FROM leerling").arg(names.join(QStringLiteral(", "))), db);
    const int max = toetsMaxPoints(overview.keuze);
    const QStringList heads{QStringLiteral("Naam"),
                            QStringLiteral("Klas"),
                            QStringLiteral("Punten (van %1)").arg(max),
                            QStringLiteral("Cijfer"),
                            QStringLiteral("Tijd"),
                            QStringLiteral("Poging")};
    for (int i = 0; i < heads.size(); ++i)
        leerlingen_->setHeaderData(i, Qt::Horizontal, heads[i]);
    for (int i = 1; i <= vragen; ++i)
        leerlingen_->setHeaderData(int(heads.size()) - 1 + i, Qt::Horizontal,
                                   QStringLiteral("Vraag %1").arg(i));

    vragen_->setKinds({Kind::Number, Kind::Text, Kind::Share, Kind::Number, Kind::Number,
                       Kind::Text, Kind::Number});
    vragen_->setQuery(QStringLiteral("SELECT nummer, thema, pwaarde, fout_antwoord, fout_aantal, "
                                     "fout_soort, fout_soort_aantal FROM vraag"),
                      db);
    // Short heads, so that the p-value and the wrong answer fit beside the theme; the tooltip
    // and a screen reader give each in full.
    const std::array<std::pair<QString, QString>, 7> vraagHeads{{
        {QStringLiteral("Vraag"), QStringLiteral("Vraag")},
        {QStringLiteral("Thema"), QStringLiteral("Thema")},
        {QStringLiteral("p-waarde"), QStringLiteral("p-waarde: deel van de leerlingen dat het "
                                                    "goed had")},
        {QStringLiteral("Fout antwoord"), QStringLiteral("Meest gegeven fout antwoord")},
        {QStringLiteral("Keer"), QStringLiteral("Aantal keer dat dit foute antwoord gegeven is")},
        {QStringLiteral("Soort fout"), QStringLiteral("Meest gemaakte fout")},
        {QStringLiteral("Leerlingen"),
         QStringLiteral("Aantal leerlingen dat deze fout gemaakt heeft")},
    }};
    for (int i = 0; i < int(vraagHeads.size()); ++i) {
        const auto& [shown, said] = vraagHeads[std::size_t(i)];
        vragen_->setHeaderData(i, Qt::Horizontal, shown);
        vragen_->setHeaderData(i, Qt::Horizontal, said, Qt::ToolTipRole);
        vragen_->setHeaderData(i, Qt::Horizontal, said, Qt::AccessibleTextRole);
    }
}

QChart* gradeChart(const ClassOverview& overview, double factor) {
    const double f = factor;
    const std::array<int, 11> counts = gradeCounts(overview);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(scaled(4, f), scaled(4, f), scaled(4, f), scaled(4, f)));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto* set = new QBarSet(QStringLiteral("Leerlingen"));
    set->setColor(QColor(0x1F, 0x5F, 0xA8));
    QStringList grades;
    int most = 1;
    for (int g = 1; g <= 10; ++g) {
        *set << counts[std::size_t(g)];
        grades << QString::number(g);
        most = std::max(most, counts[std::size_t(g)]);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(grades);
    x->setLabelsFont(windowFont(11, f));
    // A grade of one or two digits fits under its bar even on a small screen; the axis's own
    // estimate keeps room for padding and would cut "10" to "...".
    x->setTruncateLabels(false);
    // At most three whole numbers up the side, so that they fit beside a low chart.
    const int top = most <= 2 ? most : most + most % 2;
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->setTickCount(std::min(top, 2) + 1);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(windowFont(11, f));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    return chart;
}

QString gradeChartSummary(const ClassOverview& overview) {
    if (overview.pupils.empty()) return QStringLiteral("Nog geen uitslagen.");
    const std::array<int, 11> counts = gradeCounts(overview);
    QStringList parts;
    double sum = 0;
    int graded = 0;
    for (const PupilResult& p : overview.pupils)
        if (p.ended) sum += p.cijfer, ++graded;
    if (graded == 0) return QStringLiteral("Nog geen uitslagen.");
    for (int g = 1; g <= 10; ++g)
        if (counts[std::size_t(g)] > 0)
            parts << QStringLiteral("een %1: %2 %3")
                         .arg(g)
                         .arg(counts[std::size_t(g)])
                         .arg(counts[std::size_t(g)] == 1 ? QStringLiteral("leerling")
                                                          : QStringLiteral("leerlingen"));
    const double mean = std::round(10 * sum / double(graded)) / 10;
    return QStringLiteral("Cijfers van de klas, afgerond op hele cijfers: %1. Gemiddeld cijfer %2.")
        .arg(parts.join(QStringLiteral("; ")), cijferText(mean));
}

} // namespace tellura
