#include <charconv>

#include "engine/base/log.h"
#include "foundation/convert_helper.h"
#include "foundation/string_helper.h"

namespace tamwick {
namespace {

constexpr int MAX_WIDTH = 999;

std::optional<int> SmallNumber(std::string_view text) {
    text = StringHelper::Trim(text);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value >= -MAX_WIDTH && value <= MAX_WIDTH ? std::optional(value) : std::nullopt;
}

std::string Fixed(double number, int digits, int decimals) {
    const int width = digits + (decimals > 0 ? decimals + 1 : 0) + (number < 0 ? 1 : 0);
    return fmt::format("{:0{}.{}f}", number, std::max(width, 1), std::max(decimals, 0));
}

// "D2" is a least number of digits, "F1" a number of decimals, and "00.0" shows both.
std::string Render(const FormatArg& arg, std::string_view pattern) {
    if (!arg.number || pattern.empty()) return arg.text;
    const std::optional<int> count = SmallNumber(pattern.substr(1));
    if (pattern[0] == 'D' || pattern[0] == 'd') return Fixed(*arg.number, count.value_or(1), 0);
    if (pattern[0] == 'F' || pattern[0] == 'f') return Fixed(*arg.number, 1, count.value_or(2));
    if (pattern.find_first_not_of("0.") != std::string_view::npos) return arg.text;
    const int size = static_cast<int>(pattern.size());
    const int point = static_cast<int>(std::min(pattern.find('.'), pattern.size()));
    return Fixed(*arg.number, point, size - point - 1);
}

// Cuts `text` at the mark and returns what followed it.
std::string_view CutAt(std::string_view& text, char mark) {
    const size_t at = text.find(mark);
    if (at == std::string_view::npos) return {};
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

// What stands between the braces: index[,width][:pattern].
std::optional<std::string> FillPlaceholder(std::string_view placeholder, std::span<const FormatArg> args) {
    const std::string_view pattern = CutAt(placeholder, ':');
    const std::string_view widthText = CutAt(placeholder, ',');
    const auto index = SmallNumber(placeholder);
    const auto width = widthText.empty() ? 0 : SmallNumber(widthText);
    if (!index || !width || *index < 0 || *index >= std::ssize(args)) return std::nullopt;

    const std::string text = Render(args[*index], pattern);
    const std::string padding(std::max<ptrdiff_t>(std::abs(*width) - std::ssize(StringHelper::ToCodePoints(text)), 0),
                              ' ');
    return *width < 0 ? text + padding : padding + text;
}

std::optional<std::string> Fill(std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    while (!format.empty()) {
        size_t taken = 1;
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format[0];
            taken = 2;
        } else if (format[0] == '{') {
            const size_t close = format.find('}');
            if (close == std::string_view::npos) return std::nullopt;
            const auto text = FillPlaceholder(format.substr(1, close - 1), args);
            if (!text) return std::nullopt;
            result += *text;
            taken = close + 1;
        } else if (format[0] == '}') {
            return std::nullopt;
        } else {
            result += format[0];
        }
        format.remove_prefix(taken);
    }
    return result;
}

}  // namespace

FormatArg::FormatArg(float value) : text(ConvertHelper::FloatToString(value)), number(value) {}

FormatArg::FormatArg(double value) : text(ConvertHelper::DoubleToString(value)), number(value) {}

std::string StringEx::FormatList(std::string_view format, std::span<const FormatArg> args) {
    auto result = Fill(format, args);
    if (!result) Log::Error("Can not format \"{}\" with {} arguments.", format, args.size());
    return std::move(result).value_or("");
}

}  // namespace tamwick
