/*
 * Rounds a number held as two digit strings, carrying in text.
 */
#include "zemor/numbers/decimal_digits.h"

namespace zemor::numbers {

void roundHalfAwayFromZero(QString& integerDigits, QString& fractionDigits, int places)
{
    if (places < 0) places = 0;
    if (fractionDigits.size() <= places) return;
    const bool up = fractionDigits[places] >= u'5';
    fractionDigits.truncate(places);
    if (!up) return;
    // Integer and fraction are joined so a carry crosses the point: "9" and "96" to one place
    // become "99", then "100", split into "10" and "0".
    QString all = integerDigits + fractionDigits;
    int i = all.size() - 1;
    for (; i >= 0; --i) {
        if (all[i] == u'9') {
            all[i] = u'0';
        } else {
            all[i] = QChar(all[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) all.prepend(u'1');
    integerDigits = all.left(all.size() - places);
    fractionDigits = all.right(places);
}

}  // namespace zemor::numbers
