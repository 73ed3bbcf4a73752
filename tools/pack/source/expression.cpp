/*
 * Works out expressions while reading them: no tree is built, and a grammar rule returns its
 * finished value. Substitute finds the $name and ${...} pieces in a text and hands each to
 * Evaluate, which runs a fresh Parser over it. The rules call one another from the loosest binding
 * to the tightest, Choice down to Primary, and eat from the front of m_Rest. Names are looked up
 * in the scopes first and in the palette later. m_Idle marks text that must be read to get past it
 * but whose value is thrown away.
 */
#include "pack/source/expression.h"

#include <fmt/format.h>
#include <charconv>

namespace tamwick::pack {
namespace {

using Value = std::variant<double, std::string>;
using Numbers = std::vector<double>;

// The cast is needed because isalpha is undefined for a negative char, which a byte of UTF-8 text
// can be.
bool StartsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ContinuesName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t NameLength(std::string_view text) {
    if (text.empty() || !StartsName(text[0])) return 0;
    return std::ranges::find_if_not(text, ContinuesName) - text.begin();
}

std::string TextOf(const Value& value) {
    const double* number = std::get_if<double>(&value);
    return number ? NumberText(*number) : std::get<std::string>(value);
}

// Variables hold nothing but text, so text that reads as a number has to count as one.
std::optional<double> AsNumber(const Value& value) {
    const double* number = std::get_if<double>(&value);
    return number ? *number : ToNumber(std::get<std::string>(value));
}

bool Holds(const Value& value) { return IsTrue(TextOf(value)); }
Value Truth(bool holds) { return holds ? "true" : "false"; }

// Compares as numbers if both sides read as numbers, so '1.0' equals 1; otherwise the texts must
// match exactly.
bool Equal(const Value& a, const Value& b) {
    const std::optional<double> x = AsNumber(a), y = AsNumber(b);
    return x && y ? *x == *y : TextOf(a) == TextOf(b);
}

// One semicolon anywhere makes semicolons the only separator, so that items can hold blanks: 'a
// b;c d' is two items.
std::vector<std::string> Items(const Value& list) {
    const std::string text = TextOf(list);
    return text.find(';') == text.npos ? Split(text) : Split(text, ";");
}

struct Function {
    std::string_view m_Name;
    // The calls index their numbers unchecked, so this must cover the highest index used; Apply
    // compares it with the real count before calling.
    size_t m_Arguments;
    double (*m_Call)(const Numbers&);
};

// Angles go in and come out in degrees. In clamp the upper limit wins if the limits cross:
// clamp(5, 10, 0) is min(max(5, 10), 0) = 0.
constexpr Function Functions[] = {
    {"sin", 1, [](const Numbers& n) { return std::sin(glm::radians(n[0])); }},
    {"cos", 1, [](const Numbers& n) { return std::cos(glm::radians(n[0])); }},
    {"tan", 1, [](const Numbers& n) { return std::tan(glm::radians(n[0])); }},
    {"atan2", 2, [](const Numbers& n) { return glm::degrees(std::atan2(n[0], n[1])); }},
    {"sqrt", 1, [](const Numbers& n) { return std::sqrt(n[0]); }},
    {"abs", 1, [](const Numbers& n) { return std::abs(n[0]); }},
    {"floor", 1, [](const Numbers& n) { return std::floor(n[0]); }},
    {"ceil", 1, [](const Numbers& n) { return std::ceil(n[0]); }},
    {"round", 1, [](const Numbers& n) { return std::round(n[0]); }},
    {"min", 2, [](const Numbers& n) { return std::min(n[0], n[1]); }},
    {"max", 2, [](const Numbers& n) { return std::max(n[0], n[1]); }},
    {"pow", 2, [](const Numbers& n) { return std::pow(n[0], n[1]); }},
    {"clamp", 3, [](const Numbers& n) { return std::min(std::max(n[0], n[1]), n[2]); }},
    {"lerp", 3, [](const Numbers& n) { return std::lerp(n[0], n[1], n[2]); }},
};

// Reads an expression by recursive descent and works it out on the way.
class Parser {
public:
    Parser(const Evaluator& context, std::string_view text) : m_Context(context), m_Text(text), m_Rest(text) {}

    Value Whole() {
        Value value = Choice();
        SkipBlanks();
        // Comparisons do not chain, so 1 < 2 < 3 leaves "< 3" over and ends here instead of losing
        // it silently.
        if (!m_Rest.empty()) Fail(fmt::format("unexpected \"{}\"", m_Rest));
        return value;
    }

private:
    using Rule = Value (Parser::*)();

    // Reads a branch; in one that is not taken, unknown names and wrong types are no fault.
    Value Branch(bool taken, Rule rule) {
        // A branch inside an idle one stays idle even if its own condition holds. Bad syntax still
        // fails in either case.
        const bool wasIdle = std::exchange(m_Idle, m_Idle || !taken);
        Value value = (this->*rule)();
        m_Idle = wasIdle;
        return value;
    }

    // Both branches are read, since the text after them has to be reached. Each is a Choice again,
    // so a ? b : c ? d : e groups to the right.
    Value Choice() {
        Value condition = Either();
        if (!Accept("?")) return condition;
        const bool holds = Holds(condition);
        Value yes = Branch(holds, &Parser::Choice);
        Expect(":");
        Value no = Branch(!holds, &Parser::Choice);
        return holds ? yes : no;
    }

    // Yields the deciding operand itself, not a truth value: a || b is a if a holds, else b. Once
    // one holds, the later operands are read idly.
    Value Either() {
        Value value = Both();
        while (Accept("||") || AcceptWord("or")) {
            Value other = Branch(!Holds(value), &Parser::Both);
            if (!Holds(value)) value = other;
        }
        return value;
    }

    Value Both() {
        Value value = Comparison();
        while (Accept("&&") || AcceptWord("and")) {
            Value other = Branch(Holds(value), &Parser::Comparison);
            if (Holds(value)) value = other;
        }
        return value;
    }

    Value Comparison() {
        // This "not" takes in a whole comparison, while "!" in Unary binds tighter: not a == b
        // negates the result, !a == b negates a alone.
        if (AcceptWord("not")) return Truth(!Holds(Comparison()));
        Value left = Sum();
        if (Accept("==")) return Truth(Equal(left, Sum()));
        if (Accept("!=")) return Truth(!Equal(left, Sum()));
        // The two-character signs come before "<" and ">", which would otherwise match their first
        // half and leave the "=" behind.
        if (Accept("<=")) return Truth(Number(left) <= Number(Sum()));
        if (Accept(">=")) return Truth(Number(left) >= Number(Sum()));
        if (Accept("<")) return Truth(Number(left) < Number(Sum()));
        if (Accept(">")) return Truth(Number(left) > Number(Sum()));
        return left;
    }

    Value Sum() {
        Value value = Product();
        while (true) {
            if (Accept("+")) {
                const Value other = Product();
                // Adds if both sides read as numbers, else joins their texts. It goes from left to
                // right: 1 + 2 + 'a' adds first, 'a' + 1 + 2 only joins.
                const std::optional<double> a = AsNumber(value), b = AsNumber(other);
                value = a && b ? Value(*a + *b) : Value(TextOf(value) + TextOf(other));
            } else if (Accept("-")) {
                value = Number(value) - Number(Product());
            } else {
                return value;
            }
        }
    }

    Value Product() {
        Value value = Unary();
        while (true) {
            if (Accept("*")) {
                value = Number(value) * Number(Unary());
            } else if (Accept("/")) {
                value = Number(value) / Divisor();
            } else if (Accept("%")) {
                // The result takes the sign of the left side: -7 % 3 is -1.
                value = std::fmod(Number(value), Divisor());
            } else {
                return value;
            }
        }
    }

    double Divisor() {
        const double divisor = Number(Unary());
        // An unknown name counts as 0 in an idle branch, so a division by it there must pass.
        if (divisor == 0 && !m_Idle) Fail("division by zero");
        return divisor;
    }

    Value Unary() {
        // The recursion reads an axis suffix before negating, so -a.x is the negated x of a.
        if (Accept("-")) return -Number(Unary());
        if (Accept("!")) return Truth(!Holds(Unary()));
        Value value = Primary();
        constexpr std::string_view Axes[] = {".x", ".y", ".z", ".w"};
        for (size_t axis = 0; axis < std::size(Axes); ++axis) {
            if (AcceptWord(Axes[axis])) return Axis(value, axis);
        }
        return value;
    }

    // A single number stands for every axis.
    Value Axis(const Value& list, size_t axis) const {
        // '3 4 5'.y is 4. An axis beyond the end of a longer list, such as .w here, is 0.
        const std::vector<std::string> items = Split(TextOf(list), " ,");
        if (items.size() == 1) return items[0];
        return axis < items.size() ? Value(items[axis]) : Value(0.0);
    }

    Value Primary() {
        if (Accept("(")) {
            Value value = Choice();
            Expect(")");
            return value;
        }
        if (Accept("'")) return Quoted();
        // The dollar is optional inside an expression. Accept also skips blanks when it finds
        // none, which the lines below rely on: neither NameLength nor from_chars skips any.
        Accept("$");
        if (const size_t length = NameLength(m_Rest)) {
            const std::string_view name = m_Rest.substr(0, length);
            m_Rest.remove_prefix(length);
            return Accept("(") ? Call(name) : Variable(name);
        }
        double number = 0;
        const auto [end, error] = std::from_chars(m_Rest.data(), m_Rest.data() + m_Rest.size(), number);
        if (error != std::errc()) Fail("a value is missing");
        m_Rest.remove_prefix(end - m_Rest.data());
        return number;
    }

    Value Quoted() {
        // There is no escape for a quote inside the text. If the closing one is absent, this takes
        // all the rest and Expect fails.
        const std::string text(m_Rest.substr(0, m_Rest.find('\'')));
        m_Rest.remove_prefix(text.size());
        Expect("'");
        return text;
    }

    Value Variable(std::string_view name) const {
        // The scope comes first, so a variable hides a colour of the same name.
        if (const std::string* value = m_Context.m_Scope.Find(name)) return *value;
        if (name == "true" || name == "false") return std::string(name);
        // Just a bare name gets here: timber-20 is read as a subtraction, so a shaded colour has
        // to be quoted, as in mix('timber-20', ink, 0.5).
        if (const std::optional<glm::vec4> color = m_Context.m_Palette.Parse(name)) return Palette::Hex(*color);
        if (!m_Idle) Fail(fmt::format("unknown name \"{}\"", name));
        return 0.0;
    }

    Value Call(std::string_view name) {
        std::vector<Value> arguments;
        // At least one argument is required, since Choice fails on an immediate ")".
        do arguments.push_back(Choice());
        while (Accept(","));
        Expect(")");
        // Arguments are read even when idle, but nothing is applied, so an idle rand draws nothing
        // from the dice.
        return m_Idle ? Value(0.0) : Apply(name, arguments);
    }

    Value Apply(std::string_view name, const std::vector<Value>& arguments) const {
        const auto is = [&](std::string_view wanted, size_t count) {
            return name == wanted && arguments.size() == count;
        };
        // These three take lists or colours and must come before the loop that turns all arguments
        // into numbers, which would fail on them.
        if (is("count", 1)) return static_cast<double>(Items(arguments[0]).size());
        if (is("pick", 2)) return Pick(Items(arguments[0]), Number(arguments[1]));
        if (is("mix", 3)) {
            return Palette::Hex(glm::mix(Color(arguments[0]), Color(arguments[1]), Number(arguments[2])));
        }
        Numbers numbers;
        for (const Value& argument : arguments) numbers.push_back(Number(argument));
        if (is("rand", 2))
            return std::lerp(numbers[0], numbers[1], static_cast<double>(m_Context.m_Dice.Between(0, 1)));
        for (const Function& function : Functions) {
            if (is(function.m_Name, function.m_Arguments)) return function.m_Call(numbers);
        }
        Fail(fmt::format("there is no function {} of {} arguments", name, arguments.size()));
    }

    // The index wraps round.
    Value Pick(const std::vector<std::string>& items, double index) const {
        if (items.empty()) Fail("nothing to pick from");
        // The fraction and the sign are dropped: with three items, 4 picks the second, and so do
        // 1.9 and -1.
        return items[static_cast<size_t>(std::abs(index)) % items.size()];
    }

    double Number(const Value& value) const {
        const std::optional<double> number = AsNumber(value);
        if (number) return *number;
        const std::string text = TextOf(value);
        if (text != "true" && text != "false" && !m_Idle) Fail(fmt::format("\"{}\" is not a number", text));
        // "true" counts as 1 and "false" as 0; other text gets this far only when idle and gives
        // 0.
        return text == "true";
    }

    glm::vec4 Color(const Value& value) const {
        const std::optional<glm::vec4> color = m_Context.m_Palette.Parse(TextOf(value));
        if (!color) Fail(fmt::format("\"{}\" is not a colour", TextOf(value)));
        return *color;
    }

    void SkipBlanks() {
        while (!m_Rest.empty() && std::isspace(static_cast<unsigned char>(m_Rest[0]))) m_Rest.remove_prefix(1);
    }

    // Matches a bare prefix, so callers try longer signs first. Leading blanks are gone afterwards
    // even if the token is not there.
    bool Accept(std::string_view token) {
        SkipBlanks();
        if (!m_Rest.starts_with(token)) return false;
        m_Rest.remove_prefix(token.size());
        return true;
    }

    bool AcceptWord(std::string_view word) {
        SkipBlanks();
        // Refuses a word that is only the start of a longer name, such as "or" in "order". Blanks
        // go first so that the index lands right behind the word.
        return (m_Rest.size() <= word.size() || !ContinuesName(m_Rest[word.size()])) && Accept(word);
    }

    void Expect(std::string_view token) {
        if (!Accept(token)) Fail(fmt::format("\"{}\" is missing", token));
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        m_Context.m_Element.Fail(fmt::format("{} in \"{}\"", reason, m_Text));
    }

    const Evaluator& m_Context;
    std::string_view m_Text;
    // What is still unread, a tail of m_Text; m_Text itself stays whole for the messages.
    std::string_view m_Rest;
    bool m_Idle = false;
};

}  // namespace

const std::string* Scope::Find(std::string_view name) const {
    // Goes from the newest value back, so a later Set hides an earlier one. The pointer leads into
    // the vector and may dangle after the next Set on that scope.
    for (auto value = m_Values.rbegin(); value != m_Values.rend(); ++value) {
        if (value->first == name) return &value->second;
    }
    return m_Outer ? m_Outer->Find(name) : nullptr;
}

std::string Evaluator::Evaluate(std::string_view expression) const { return TextOf(Parser(*this, expression).Whole()); }

std::string Evaluator::Substitute(std::string_view text) const {
    std::string result;
    for (size_t dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        if (text.starts_with('{')) {
            // The first "}" closes, so an expression cannot contain one, not even in quotes.
            const size_t close = text.find('}');
            if (close == text.npos) m_Element.Fail("\"${\" is never closed");
            result += Evaluate(text.substr(1, close - 1));
            text.remove_prefix(close + 1);
        } else if (const size_t length = NameLength(text)) {
            result += Evaluate(text.substr(0, length));
            text.remove_prefix(length);
        } else {
            // "$$" gives one dollar, and a dollar before anything else, as in "$5", stays as it
            // is.
            result += '$';
            if (text.starts_with('$')) text.remove_prefix(1);
        }
    }
    return result.append(text);
}

}  // namespace tamwick::pack
