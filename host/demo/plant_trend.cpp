#include "plant_trend.h"

namespace zemor::host::demo {

namespace {

constexpr int kDriftFamily = 2;           // TRASEIRO
constexpr double kDriftPerWeek = 0.005;   // of the boxed weight: about a third of a point of yield
constexpr double kBadWeekFactor = 0.965;  // about two and a half points of yield lost

QDate mondayOf(const QDate& day)
{
    return day.addDays(1 - day.dayOfWeek());
}

}  // namespace

PlantTrend::PlantTrend(const QDate& firstDay, int weeks)
    : firstDay_(firstDay), badWeekMonday_(mondayOf(firstDay).addDays(-7))
{
    for (QDate d = firstDay.addDays(-1); days_.size() < 6 * weeks; d = d.addDays(-1))
        if (d.dayOfWeek() != Qt::Sunday) days_.prepend(d);
}

double PlantTrend::boxFactor(const QDate& day, int empresa, int familia) const
{
    if (empresa != 1) return 1.0;
    double factor = 1.0;
    // Whole weeks before the week of the plant's first day: the drift steps once a week.
    if (familia == kDriftFamily) factor += kDriftPerWeek * double(mondayOf(day).daysTo(mondayOf(firstDay_)) / 7);
    if (mondayOf(day) == badWeekMonday_) factor *= kBadWeekFactor;
    return factor;
}

std::uint64_t PlantTrend::seed(std::uint64_t plantSeed)
{
    return plantSeed ^ 0x7E4D3A5C1B2F6E81ULL;
}

}  // namespace zemor::host::demo
