#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace zemor::db {
class Connection;
}

namespace zemor::host {

// small: a 300-head/day plant over one week; large: 3,000 head/day over 22
// working days.
enum class PlantScale { Small, Large };

std::optional<PlantScale> parsePlantScale(const QString& name);  // "small" / "large"

struct PlantOptions {
    std::uint64_t seed = 1;
    QDate endDate = QDate::currentDate();  // last working day; always worked
    PlantScale scale = PlantScale::Small;
    QString rolePassword;  // ZEMOR_USER role; empty: not set
    // Weeks worked before the plant's days, with a slow drift in company 1's
    // hindquarter yield and one bad week for a trend to show; the plant's own
    // days come out the same with or without them.
    int historyWeeks = 0;
};

// Fills a database that holds the (empty) host schema with a deboning plant:
// the same rows for the same seed, end date and scale. Runs no transaction of
// its own.
void generatePlant(db::Connection& connection, const PlantOptions& options);

// The working days of a plant ending at endDate, oldest first (Sundays off,
// except the end date).
QList<QDate> plantWorkingDays(const QDate& endDate, PlantScale scale);

// A short text: companies, lines, families, orders, weighings, boxes, and kg
// in and out per family.
QString plantSummary(db::Connection& connection);

}  // namespace zemor::host
