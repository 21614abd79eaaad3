#include "record/overviewpdf.h"

#include "drawing/datafiles.h"
#include "series/pupil.h"
#include "series/themecatalog.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace tellura {

namespace {

constexpr int kDpi = 300;
constexpr double kPageWidth = 297; // millimetres, landscape A4
constexpr double kPageHeight = 210;
constexpr double kMargin = 12;
constexpr double kRow = 5.2;

QString shortOutcome(Outcome o) {
    switch (o) {
    case Outcome::RightFirst:
        return QStringLiteral("G");
    case Outcome::RightSecond:
        return QStringLiteral("2");
    case Outcome::Wrong:
        return QStringLiteral("F");
    case Outcome::Open:
        break;
    }
    return QStringLiteral("-");
}

// Draws in millimetres from the page's top-left corner and starts a new page when a row would
// run off the bottom.
class Sheet {
public:
    explicit Sheet(QPdfWriter& writer) : writer_(writer), painter_(&writer) {}
    bool ok() const { return painter_.isActive(); }
    QPainter& painter() { return painter_; }

    double px(double mm) const { return mm * kDpi / 25.4; }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(px(x), px(y), px(w), px(h));
    }
    void font(double points, bool bold = false) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        painter_.setFont(f);
    }
    void text(double x, double y, double w, double h, const QString& s,
              int align = Qt::AlignLeft | Qt::AlignVCenter) {
        const QFontMetricsF m(painter_.font(), &writer_);
        painter_.drawText(rect(x, y, w, h), align, m.elidedText(s, Qt::ElideRight, px(w)));
    }
    // Room for `height` millimetres below the current line, or a new page.
    void need(double height) {
        if (y + height <= kPageHeight - kMargin) return;
        writer_.newPage();
        y = kMargin;
    }
    double y = kMargin;

private:
    QPdfWriter& writer_;
    QPainter painter_;
};

struct Column {
    QString head;
    double width;
    int align;
};

void tableRow(Sheet& s, const std::vector<Column>& cols, const QStringList& cells, bool head) {
    s.font(head ? 8.5 : 9, head);
    double x = kMargin;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        s.text(x + 0.8, s.y, cols[i].width - 1.6, kRow, cells.value(int(i)), cols[i].align);
        x += cols[i].width;
    }
    s.painter().setPen(QPen(head ? Qt::black : Qt::lightGray, s.px(head ? 0.3 : 0.15)));
    s.painter().drawLine(QPointF(s.px(kMargin), s.px(s.y + kRow)),
                         QPointF(s.px(x), s.px(s.y + kRow)));
    s.painter().setPen(Qt::black);
    s.y += kRow;
}

// A table whose head comes again at the top of every page it runs onto.
void table(Sheet& s, const std::vector<Column>& cols, const std::vector<QStringList>& rows) {
    QStringList head;
    for (const Column& c : cols)
        head << c.head;
    s.need(2 * kRow);
    tableRow(s, cols, head, true);
    for (const QStringList& r : rows) {
        if (s.y + kRow > kPageHeight - kMargin) {
            s.need(2 * kRow);
            tableRow(s, cols, head, true);
        }
        tableRow(s, cols, r, false);
    }
}

void pupilTable(Sheet& s, const ClassOverview& o) {
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    std::vector<Column> cols{{QStringLiteral("Naam"), 50, Qt::AlignLeft | Qt::AlignVCenter},
                             {QStringLiteral("Klas"), 16, Qt::AlignLeft | Qt::AlignVCenter},
                             {QStringLiteral("Punten"), 16, Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("Cijfer"), 14, Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("Tijd"), 30, Qt::AlignLeft | Qt::AlignVCenter},
                             {QStringLiteral("Poging"), 13, Qt::AlignCenter}};
    double left = kPageWidth - 2 * kMargin;
    for (const Column& c : cols)
        left -= c.width;
    const double each = std::min(12.0, left / std::max(1, int(o.questions.size())));
    for (const QuestionStats& q : o.questions)
        cols.push_back({QString::number(q.number), each, Qt::AlignCenter});
    std::vector<QStringList> rows;
    for (const PupilResult& p : o.pupils) {
        QStringList r{isolatedPupilText(p.name),
                      isolatedPupilText(p.klas),
                      QStringLiteral("%1 / %2").arg(p.points).arg(p.maxPoints),
                      gradeText(p),
                      p.finished.isValid() ? dutch.toString(p.finished.toLocalTime(),
                                                            QStringLiteral("dd-MM-yyyy HH:mm"))
                                           : QString(),
                      p.attempt > 0 ? QString::number(p.attempt) : QStringLiteral("?")};
        for (Outcome out : p.outcomes)
            r << shortOutcome(out);
        rows.push_back(r);
    }
    table(s, cols, rows);
    s.need(2 * kRow);
    s.font(8.5);
    s.text(kMargin, s.y + 1, kPageWidth - 2 * kMargin, kRow,
           QStringLiteral("G = goed bij de eerste poging, 2 = goed bij de tweede poging, F = fout, "
                          "- = niet beantwoord. Poging ? = een uitslagcode van een oudere "
                          "versie, zonder naam."));
    s.y += 2 * kRow;
}

void questionTable(Sheet& s, const ClassOverview& o) {
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    const std::vector<Column> cols{
        {QStringLiteral("Vraag"), 16, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Thema"), 60, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("p-waarde"), 22, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Meest gegeven fout antwoord"), 60, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Meest gemaakte fout"), 115, Qt::AlignLeft | Qt::AlignVCenter}};
    std::vector<QStringList> rows;
    for (const QuestionStats& q : o.questions)
        rows.push_back({QString::number(q.number), themeName(q.theme),
                        q.answered ? dutch.toString(q.pValue(), 'f', 2) : QString(),
                        q.commonWrong
                            ? QStringLiteral("%1 (%2×)").arg(*q.commonWrong).arg(q.commonWrongCount)
                            : QString(),
                        q.commonMistake.isEmpty() ? QString()
                                                  : QStringLiteral("%1 (%2×)")
                                                        .arg(isolatedPupilText(q.commonMistake))
                                                        .arg(q.commonMistakeCount)});
    table(s, cols, rows);
    s.y += kRow;
}

void gradeChart(Sheet& s, const ClassOverview& o) {
    const std::array<int, 11> counts = gradeCounts(o);
    const int most = std::max(1, *std::max_element(counts.begin() + 1, counts.end()));
    const double height = 55, barWidth = 14, gap = 4;
    s.need(height + 4 * kRow);
    s.font(11, true);
    s.text(kMargin, s.y, 150, 7, QStringLiteral("Cijfers van de klas"));
    s.y += 9;
    QPainter& p = s.painter();
    const double base = s.y + height;
    const double left = kMargin + 8;
    s.font(8.5);
    for (int g = 1; g <= 10; ++g) {
        const double x = left + (g - 1) * (barWidth + gap);
        const double h = height * counts[std::size_t(g)] / most;
        if (counts[std::size_t(g)] > 0) {
            p.fillRect(s.rect(x, base - h, barWidth, h), QColor(0x1F, 0x5F, 0xA8));
            s.text(x, base - h - kRow, barWidth, kRow, QString::number(counts[std::size_t(g)]),
                   Qt::AlignCenter);
        }
        s.text(x, base + 0.5, barWidth, kRow, QString::number(g), Qt::AlignCenter);
    }
    p.setPen(QPen(Qt::black, s.px(0.3)));
    p.drawLine(QPointF(s.px(left - 2), s.px(base)),
               QPointF(s.px(left + 10 * (barWidth + gap)), s.px(base)));
    s.y = base + kRow + 1;
    s.text(left, s.y, 180, kRow, QStringLiteral("Per cijfer (afgerond) het aantal leerlingen."));
    s.y += kRow;
}

} // namespace

int wholeGrade(double cijfer) {
    const int tenths = int(std::lround(cijfer * 10));
    return std::clamp((tenths + 5) / 10, 1, 10);
}

std::array<int, 11> gradeCounts(const ClassOverview& o) {
    std::array<int, 11> counts{};
    for (const PupilResult& p : o.pupils)
        if (p.ended) counts[std::size_t(wholeGrade(p.cijfer))] += 1;
    return counts;
}

QByteArray overviewPdf(const ClassOverview& o, const QDateTime& made) {
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setResolution(kDpi);
        writer.setTitle(QStringLiteral("Uitslagen klassentoets ") + o.code);
        writer.setCreator(QStringLiteral("Tellura Bovenbouw"));
        Sheet s(writer);
        if (!s.ok()) return QByteArray();
        s.font(16, true);
        s.text(kMargin, s.y, 200, 9, QStringLiteral("Uitslagen klassentoets ") + o.code);
        s.y += 10;
        s.font(10);
        const int nivo = std::clamp(o.keuze.nivo, 1, 3);
        s.text(kMargin, s.y, 260, 6,
               QStringLiteral("Gemaakt op %1 · niveau %2 · %3 vragen · %4 %5")
                   .arg(dutch.toString(made, QStringLiteral("d MMMM yyyy, HH:mm")), nivoName(nivo))
                   .arg(o.keuze.vragen)
                   .arg(o.pupils.size())
                   .arg(o.pupils.size() == 1 ? QStringLiteral("leerling")
                                             : QStringLiteral("leerlingen")));
        s.y += 10;
        pupilTable(s, o);
        questionTable(s, o);
        gradeChart(s, o);
    }
    return buffer.data();
}

QString writeOverviewPdf(const ClassOverview& o, const QString& path, const QDateTime& made) {
    const QByteArray pdf = overviewPdf(o, made);
    if (pdf.isEmpty()) return QStringLiteral("Het PDF-bestand kon niet gemaakt worden.");
    return saveFileSafely(path, pdf);
}

} // namespace tellura
