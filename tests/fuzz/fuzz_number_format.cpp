// The edit field's number texts on any value, display format and separators. The input is
// text: the value (as strtod reads it), then lines for the display format, the decimal
// separator and the thousands separator. A number shown for editing reads back within half a
// unit of its last decimal; typed text that reads as a number gives a finite one.
#include "controls/NumberFormat.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const char* data, std::size_t size, std::size_t count) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() + 1 < count) {
        std::size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        lines.emplace_back(data + start, end - start);
        if (end >= size)
            return lines;
        start = end + 1;
    }
    lines.emplace_back(data + start, size - start);
    return lines;
}

// A decimal separator that cannot be mistaken for part of a number.
bool IsClearSeparator(const std::string& separator) {
    if (separator.empty())
        return false;
    for (const char c : separator) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
            return false;
    }
    return true;
}

// The place value of the last digit the text shows: 10 to the power of (exponent - decimals).
long double LastDecimalUnit(const std::string& text, const std::string& separator) {
    const std::size_t exponent = text.find('E');
    const std::string mantissa = text.substr(0, exponent);
    long double power =
        exponent == std::string::npos ? 0 : std::strtold(&text[exponent + 1], nullptr);
    const std::size_t point = mantissa.find(separator);
    if (point != std::string::npos)
        power -= static_cast<long double>(mantissa.size() - point - separator.size());
    return std::pow(10.0L, power);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hovlo::fuzz::Check;
    const std::vector<std::string> lines = Lines(reinterpret_cast<const char*>(data), size, 4);
    const std::string& valueText = lines[0];
    const std::string format = lines.size() > 1 ? lines[1] : "0,000.00";
    const std::string decimal = lines.size() > 2 ? lines[2] : ",";
    const std::string group = lines.size() > 3 ? lines[3] : ".";
    const double value = std::strtod(valueText.c_str(), nullptr);

    (void)hovlo::FormatDisplayNumber(value, format, decimal, group);
    const std::string edit = hovlo::FormatEditNumber(value, format, decimal);
    if (const auto typed = hovlo::ReadNumber(valueText, decimal))
        Check(std::isfinite(*typed), "typed text reads as a finite number", valueText);

    if (!std::isfinite(value) || !IsClearSeparator(decimal))
        return 0;
    const auto back = hovlo::ReadNumber(edit, decimal);
    Check(back.has_value(), "the editing text reads back", edit);
    const long double error = std::fabs(static_cast<long double>(*back) - value);
    const double larger = std::fmax(std::fabs(value), std::fabs(*back));
    const long double ulp = std::nextafter(larger, INFINITY) - larger;
    Check(error <= LastDecimalUnit(edit, decimal) / 2 + ulp,
          "it reads back within half a unit of its last decimal", valueText + " -> " + edit);
    return 0;
}
