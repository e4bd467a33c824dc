/*
 * Turns numbers into display text: grouped integers, byte sizes in decimal units, relative dates,
 * percentages, ages and signed sizes. Separators come from one process-wide NumberFormat that
 * setNumberFormat replaces and every formatter reads at call time. Texts pass through localText or
 * countedLocalText, with fillIn putting the formatted number in place of %1.
 */
#include "model/Formatting.h"

#include <cmath>
#include <cstdio>

#include "model/LocalText.h"
#include "platform/Identifiers.h"

namespace tolvex {

namespace {
// One shared instance: a later setNumberFormat changes what every formatter reads from then on.
NumberFormat& mutableFormat() {
  static NumberFormat format;
  return format;
}
}  // namespace

void setNumberFormat(const NumberFormat& format) { mutableFormat() = format; }
const NumberFormat& numberFormat() { return mutableFormat(); }

std::string groupedNumber(int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps INT64_MIN representable.
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const std::string& sep = numberFormat().groupSeparator;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each group of three digits counted from the right: 1234567 with ","
    // gives "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string ByteCountFormatter::string(int64_t bytes) const {
  using int128 = __int128;
  // 128-bit arithmetic keeps the negation of INT64_MIN and magnitude × factor × 2 from
  // overflowing; the sign itself is not shown in the result.
  int128 magnitude = bytes < 0 ? -static_cast<int128>(bytes) : static_cast<int128>(bytes);
  //: A size of nothing (no bytes at all).
  if (magnitude == 0) return localText("Formatting", TOLVEX_TR_NOOP("Formatting", "Zero KB"));
  struct Unit {
    const char* text;  // the number's place is %1
    int128 size;
    int decimals;
  };
  //: A size: %1 is a number of kilobytes (1000 bytes).
  static constexpr Unit units[] = {{TOLVEX_TR_NOOP("Formatting", "%1 KB"), 1000, 0},
                                   //: A size: %1 is a number of megabytes.
                                   {TOLVEX_TR_NOOP("Formatting", "%1 MB"), 1000000, 1},
                                   //: A size: %1 is a number of gigabytes.
                                   {TOLVEX_TR_NOOP("Formatting", "%1 GB"), 1000000000, 2},
                                   //: A size: %1 is a number of terabytes.
                                   {TOLVEX_TR_NOOP("Formatting", "%1 TB"), 1000000000000LL, 2}};
  // Anything from 1 to 999 bytes shows as "1 KB".
  if (magnitude < 1000) return fillIn(localText("Formatting", units[0].text), groupedNumber(1));
  size_t u = 0;
  while (u + 1 < std::size(units) && magnitude >= units[u + 1].size) ++u;
  int128 scaled = 0, factor = 1;
  // Rounding can reach the next unit, so the loop moves up. 999,950 bytes in KB rounds to 1000, so
  // MB is tried: (999,950 × 10 × 2 + 1,000,000) ÷ 2,000,000 = 10, giving "1 MB".
  for (;; ++u) {
    factor = 1;
    for (int d = 0; d < units[u].decimals; ++d) factor *= 10;
    // Round half away from zero on the exact value magnitude × factor ÷ unit.
    scaled = (magnitude * factor * 2 + units[u].size) / (units[u].size * 2);
    if (scaled < 1000 * factor || u + 1 == std::size(units)) break;
  }
  auto whole = static_cast<int64_t>(scaled / factor);
  auto fraction = static_cast<int64_t>(scaled % factor);
  int decimals = units[u].decimals;
  // Trailing zeros are dropped: 1,500,000,000 bytes gives scaled 150, fraction 50, then 5 with one
  // decimal, so "1.5 GB".
  while (decimals > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --decimals;
  }
  std::string out = groupedNumber(whole);
  if (decimals > 0) {
    char buffer[8];
    // Zero-padded to the kept decimals, so a fraction of 5 with two decimals prints "05", as in
    // "1.05 GB"; with at most two decimals the buffer is ample.
    std::snprintf(buffer, sizeof buffer, "%0*lld", decimals, static_cast<long long>(fraction));
    out += numberFormat().decimalSeparator + buffer;
  }
  return fillIn(localText("Formatting", units[u].text), out);
}

const ByteCountFormatter& sharedByteFormatter() {
  static const ByteCountFormatter formatter;
  return formatter;
}

std::string relativeDateText(double date, double now) {
  // Dates not after the first day since 1970, NaN included, show a dash.
  if (!(date > 86400.0)) return "\u2014";
  const double delta = date - now;  // negative: in the past
  const double seconds = std::fabs(delta);
  const bool past = delta < 0;
  struct Unit {
    double length;
    const char* agoOne;  // the English singular of each plural text below
    const char* ago;
    const char* inOne;
    const char* in;
    const char* last;  // a count of one, where English has a word for it
    const char* next;
  };
  static constexpr Unit units[] = {
      {365.0 * 86400, "%Ln year ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln years ago"), "in %Ln year",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln years"), TOLVEX_TR_NOOP("Formatting", "last year"),
       TOLVEX_TR_NOOP("Formatting", "next year")},
      {30.0 * 86400, "%Ln month ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln months ago"), "in %Ln month",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln months"), TOLVEX_TR_NOOP("Formatting", "last month"),
       TOLVEX_TR_NOOP("Formatting", "next month")},
      {7.0 * 86400, "%Ln week ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln weeks ago"), "in %Ln week",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln weeks"), TOLVEX_TR_NOOP("Formatting", "last week"),
       TOLVEX_TR_NOOP("Formatting", "next week")},
      {86400, "%Ln day ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln days ago"), "in %Ln day",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln days"), TOLVEX_TR_NOOP("Formatting", "yesterday"),
       TOLVEX_TR_NOOP("Formatting", "tomorrow")},
      {3600, "%Ln hour ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln hours ago"), "in %Ln hour",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln hours"), nullptr, nullptr},
      {60, "%Ln minute ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln minutes ago"), "in %Ln minute",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln minutes"), nullptr, nullptr},
      {1, "%Ln second ago", TOLVEX_TR_N_NOOP("Formatting", "%Ln seconds ago"), "in %Ln second",
       TOLVEX_TR_N_NOOP("Formatting", "in %Ln seconds"), nullptr, nullptr},
  };
  for (const Unit& unit : units) {
    // Units run largest first and the first with a whole count wins; months are 30 days and years
    // 365. 90,000 seconds in the past gives one day, so "yesterday"; under a second falls through
    // to "now".
    const auto count = static_cast<int64_t>(std::floor(seconds / unit.length));
    if (count < 1) continue;
    if (count == 1 && unit.last) return localText("Formatting", past ? unit.last : unit.next);
    return past ? countedLocalText("Formatting", unit.agoOne, unit.ago, count, groupedNumber(count))
                : countedLocalText("Formatting", unit.inOne, unit.in, count, groupedNumber(count));
  }
  //: A moment that is the present (relative date).
  return localText("Formatting", TOLVEX_TR_NOOP("Formatting", "now"));
}

std::string relativeDateText(double date) { return relativeDateText(date, nowSince1970()); }

std::string percentText(int64_t part, int64_t total) {
  auto format = [](double percent, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, percent);
    std::string text = buffer;
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, numberFormat().decimalSeparator);
    auto dot = text.find(numberFormat().decimalSeparator);
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : text.substr(dot);
    bool negative = !whole.empty() && whole[0] == '-';
    std::string grouped = groupedNumber(std::stoll(negative ? whole.substr(1) : whole));
    //: A percentage; %1 is the number.
    return fillIn(localText("Formatting", TOLVEX_TR_NOOP("Formatting", "%1%")), (negative ? "-" : "") + grouped + rest);
  };
  // A total under 1 gives "0%", so division by zero never happens.
  if (total < 1) return format(0, 0);
  const double ratio = static_cast<double>(part) / static_cast<double>(total);
  // A nonzero share below 0.1% shows as "<0.1%" instead of rounding to zero.
  if (ratio < 0.001 && part >= 1)
    //: Less than a percentage; %1 is the smallest one shown ('0.1%').
    return fillIn(localText("Formatting", TOLVEX_TR_NOOP("Formatting", "<%1")), format(0.1, 1));
  // Below 10% one decimal is kept, else none. A part above the total still works: a ratio of 15
  // gives "1,500%", the whole part grouped by the lambda.
  return format(ratio * 100.0, ratio < 0.1 ? 1 : 0);
}

std::string ageText(double days) {
  if (days < 1) return localText("Formatting", TOLVEX_TR_NOOP("Formatting", "less than a day"));
  // English has always said "about 1 days" here, and keeps saying it.
  if (days < 60) {
    // Ages under 60 days are rounded days; 59.6 days gives "about 60 days".
    const auto n = static_cast<int64_t>(std::round(days));
    //: An age in days (a file's, a disk's time until full).
    return countedLocalText("Formatting", "about %Ln day", TOLVEX_TR_N_NOOP("Formatting", "about %Ln days"), n,
                            groupedNumber(n));
  }
  if (days < 730) {
    // Months are counted as 30 days: 90 days gives "about 3 months".
    const auto n = static_cast<int64_t>(std::round(days / 30.0));
    //: An age in months.
    return countedLocalText("Formatting", "about %Ln month", TOLVEX_TR_N_NOOP("Formatting", "about %Ln months"), n,
                            groupedNumber(n));
  }
  return localText("Formatting", TOLVEX_TR_NOOP("Formatting", "more than 2 years"));
}

// Negative sizes take the minus sign U+2212; zero and positive sizes take "+".
std::string signedSizeText(int64_t bytes) { return (bytes < 0 ? "\u2212" : "+") + formatBytes(bytes); }

}  // namespace tolvex
