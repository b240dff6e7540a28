#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace zemor::desossa {

// `gramas` split over `pesos` in proportion, each part rounded to the gram
// (half away from zero) and the grams left over, either way, put on the
// largest weight (the first of equals): the parts add up to `gramas` exactly.
// Nothing when the weights add up to zero or less (nothing to split by).
std::optional<std::vector<qlonglong>> rateia(qlonglong gramas, const std::vector<qlonglong>& pesos);

}  // namespace zemor::desossa
