#pragma once

#include "zemor/report/layout.h"

namespace zemor::report {

// Where each text element of a band may print: its box, cut back where a
// neighbour on the same line overlaps it on the side its text grows towards
// (a right-aligned figure grows left, a left-aligned text right). Elements
// drawn at the same place (one of them shown at a time) keep their boxes.
void assignFitSpans(Band& band);

}  // namespace zemor::report
