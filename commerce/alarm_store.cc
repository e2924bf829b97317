#include "commerce/alarm_store.h"

namespace commerce {

bool BuyAlarm(records::PlayerRecord& p) {
  if (p.Cash - kAlarmPrice < 0) return false;
  p.Cash -= kAlarmPrice;
  p.HasAlarm = "Y";
  return true;
}

}  // namespace commerce
