/*
 * Negative numbers bring their own minus sign, so 7 gives " 7", 0 gives " 0" and -7 gives "-7".
 */
#include "daily/number_text.h"

namespace daily {

std::string NumberText(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

}  // namespace daily
