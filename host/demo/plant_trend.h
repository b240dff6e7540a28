#pragma once

#include <QDate>
#include <QList>

#include <cstdint>

namespace zemor::host::demo {

// The weeks a plant worked before its own days, for a trend to have
// something to see: company 1's hindquarter boxes a little more of each
// quarter the further back the week (a slow drift down to today's yield), and
// one week, the one before the week of the plant's first day, in which every
// cut of company 1 came out short (a bad week). The plant's own days stay as
// they are: the history is generated after them, from a random stream of its
// own, and ends the day before the first of them.
class PlantTrend {
public:
    PlantTrend(const QDate& firstDay, int weeks);

    // The working days of the history, oldest first (Sundays off).
    const QList<QDate>& days() const { return days_; }

    // What a day's deboning boxes of a family, against what it boxes today.
    double boxFactor(const QDate& day, int empresa, int familia) const;

    // The history's random stream: another than the plant's own.
    static std::uint64_t seed(std::uint64_t plantSeed);

private:
    QDate firstDay_;
    QDate badWeekMonday_;
    QList<QDate> days_;
};

}  // namespace zemor::host::demo
