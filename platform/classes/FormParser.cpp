/*
 * Turns form text into a tree of objects, properties and values in one pass. The lexer skips
 * blanks and cuts the text into tokens that carry their position; the parser looks at one current
 * token, picks the rule from it and descends from object to property to value. The first problem
 * in either layer throws EReadError with line and column, so a caller gets a complete tree or
 * none. Each call builds its own parser, so calls share no state.
 */
#include "platform/classes/FormParser.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <limits>

namespace oi {

// Stricter than IsReserved, which the parser uses: nil has to pass there as an ordinary identifier
// because it is a legal value.
bool IsReservedName(std::string_view name)
{
    return SameText(name, "object") || SameText(name, "end") || SameText(name, "nil");
}

std::string FormErrorText(TFormPos pos, const std::string& message)
{
    return FormatMessage("Line %s, column %s: %s", {std::to_string(pos.Line), std::to_string(pos.Column), message});
}

namespace {

[[noreturn]] void Fail(TFormPos pos, const std::string& message)
{
    throw EReadError(FormErrorText(pos, message));
}

enum class TTokenKind { EndOfFile, Ident, Integer, Float, String, Binary, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::EndOfFile;
    TFormPos Pos;
    // Ident: the name; Float: the number as written; String and Binary: the bytes.
    std::string Text;
    // String with a code above 255: as TFormValue holds it.
    std::u16string WideText;
    // Set when the text turns wide, to the "#" of the code that caused it. Quoted parts add single
    // bytes, so they cannot cause it.
    TFormPos WidePos;
    // Integer: the magnitude, up to 2^64 - 1 for an unsigned 64-bit value; a leading "-"
    // reaches 2^63 at most.
    uint64_t Magnitude = 0;
    // Without a sign, as the lexer hands out "-" as a separate token.
    long double Float = 0;
    char Symbol = 0;
};

// Words that open and close blocks; they name no property, class, component or value.
bool IsReserved(std::string_view word) { return SameText(word, "object") || SameText(word, "end"); }

// Letters are ASCII only; a byte above 127 is accepted inside quotes, but elsewhere it ends the
// parse as an unexpected character.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

// Appends one character code to a string's text, turning it wide at the first code above 255.
template <class T>
void AppendCode(T& str, unsigned code, TFormPos pos)
{
    if (code > 255 && str.WideText.empty()) {
        str.WidePos = pos;
        str.WideText.assign(str.Text.begin(), str.Text.end());
        // Where char is signed, the copy above turns byte 0xE9 into 0xFFE9; going through unsigned
        // char brings it back to 0x00E9.
        for (char16_t& c : str.WideText)
            c = static_cast<unsigned char>(c);
        // Text and WideText are not both filled: a non-empty WideText is what marks the string as
        // wide from here on.
        str.Text.clear();
        str.WideText += static_cast<char16_t>(code);
        return;
    }
    if (str.WideText.empty())
        str.Text += static_cast<char>(code);
    else
        str.WideText += static_cast<char16_t>(code);
}

// Joins the string `part` to `str` ("+" between quoted parts).
template <class T, class U>
void AppendString(T& str, const U& part)
{
    if (part.WideText.empty()) {
        // These codes are at most 255, so the position passed along is not used.
        for (char c : part.Text)
            AppendCode(str, static_cast<unsigned char>(c), part.WidePos);
        return;
    }
    // If `str` is still narrow, it turns wide at the first code above 255 and takes the position
    // from `part`. If it is already wide, it keeps its own earlier position.
    for (char16_t c : part.WideText)
        AppendCode(str, c, part.WidePos);
}

std::string CharText(char c)
{
    // Printable characters are shown in quotes, others by code: a tab gives #9 and a space #32.
    auto code = static_cast<unsigned char>(c);
    if (code > 32 && code < 127)
        return std::string("'") + c + "'";
    return "#" + std::to_string(code);
}

class TLexer {
public:
    explicit TLexer(std::string_view text) : FText(text) {}

    // At the end of the text this returns an EndOfFile token, and does so again on each further
    // call.
    TToken Next()
    {
        SkipBlanks();
        TToken tok;
        tok.Pos = Here();
        if (AtEnd())
            return tok;
        char c = Peek();
        if (IsIdentStart(c)) {
            tok.Kind = TTokenKind::Ident;
            while (!AtEnd() && IsIdentChar(Peek()))
                tok.Text += Take();
        } else if (IsDigit(c) || c == '$') {
            ReadNumber(tok);
        } else if (c == '\'' || c == '#') {
            ReadString(tok);
        } else if (c == '{') {
            // "-" is a token of its own that ParseScalar joins to the number, so blanks may stand
            // between the two.
            ReadBinary(tok);
        } else if (std::string_view("=:.,[]()<>+-").find(c) != std::string_view::npos) {
            tok.Kind = TTokenKind::Symbol;
            tok.Symbol = Take();
        } else {
            Fail(tok.Pos, "Unexpected character " + CharText(c));
        }
        return tok;
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    // Past the end this gives a zero character, which is not a digit, so the digit loops need no
    // end check. A zero byte in the text looks the same, which is why quoted strings and binary
    // data ask AtEnd.
    char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
    TFormPos Here() const { return {FLine, static_cast<int>(FPos - FLineStart) + 1}; }

    char Take()
    {
        // There is no bounds check here, so callers first make sure a character is left. FPos
        // moves before the test below, so its Peek sees the character after a CR.
        char c = FText[FPos++];
        // CR LF, a lone CR and a lone LF each end one line.
        if (c == '\n' || (c == '\r' && Peek() != '\n')) {
            ++FLine;
            FLineStart = FPos;
        }
        return c;
    }

    void SkipBlanks()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
            Take();
    }

    void ReadNumber(TToken& tok)
    {
        tok.Kind = TTokenKind::Integer;
        if (Peek() == '$') {
            Take();
            if (HexDigitValue(Peek()) < 0)
                Fail(tok.Pos, "Hexadecimal digit expected after '$'");
            while (HexDigitValue(Peek()) >= 0) {
                // Tested before multiplying: below 2^60 there is room for four more bits.
                // $FFFFFFFFFFFFFFFF passes, as its first 15 digits make 2^60 - 1; a 17th
                // significant digit fails.
                if (tok.Magnitude >= (uint64_t{1} << 60))
                    Fail(tok.Pos, "Number out of range");
                tok.Magnitude = tok.Magnitude * 16 + static_cast<uint64_t>(HexDigitValue(Take()));
            }
        } else {
            // Only noted for now, because a point or exponent may still follow and make a long row
            // of digits a valid float.
            bool tooLarge = false;
            while (IsDigit(Peek())) {
                char d = Take();
                tok.Text += d;
                uint64_t digit = static_cast<uint64_t>(d - '0');
                // Rearranged so that the test itself cannot overflow. With 1844674407370955161
                // read so far, a next digit 5 gives exactly 2^64 - 1 and passes, while 6 lowers
                // the limit to ...160 and is too large.
                if (tok.Magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
                    tooLarge = true;
                else
                    tok.Magnitude = tok.Magnitude * 10 + digit;
            }
            // A point counts only with a digit after it; otherwise it stays behind as a symbol
            // token.
            if (Peek() == '.' && IsDigit(Peek(1))) {
                tok.Kind = TTokenKind::Float;
                tok.Text += Take();
                while (IsDigit(Peek()))
                    tok.Text += Take();
            }
            // The exponent is taken only when complete. In "2E" the number ends at 2 and E becomes
            // the next identifier.
            if ((Peek() == 'e' || Peek() == 'E') &&
                (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
                tok.Kind = TTokenKind::Float;
                tok.Text += Take();
                if (Peek() == '+' || Peek() == '-')
                    tok.Text += Take();
                while (IsDigit(Peek()))
                    tok.Text += Take();
            }
            if (tok.Kind == TTokenKind::Float) {
                if (!TryStrToFloat(tok.Text, tok.Float) || !std::isfinite(tok.Float))
                    Fail(tok.Pos, "Number out of range");
                return;
            }
            // The digits were collected in case this was a float; an integer token carries only
            // its magnitude.
            tok.Text.clear();
            if (tooLarge)
                Fail(tok.Pos, "Number out of range");
        }
    }

    // Quoted parts and #nn codes written next to each other make one string.
    void ReadString(TToken& tok)
    {
        tok.Kind = TTokenKind::String;
        // Parts must touch: 'a'#13'b' is one token, but a blank ends the string, and joining
        // across it takes a "+", which ParseScalar handles.
        for (;;) {
            if (Peek() == '\'') {
                TFormPos start = Here();
                Take();
                for (;;) {
                    if (AtEnd() || Peek() == '\r' || Peek() == '\n')
                        Fail(start, "Unterminated string");
                    char c = Take();
                    if (c == '\'') {
                        // A doubled quote stands for one: in 'it''s' the second quote is skipped
                        // and the first is appended, giving it's.
                        if (Peek() != '\'')
                            break;
                        Take();
                    }
                    AppendCode(tok, static_cast<unsigned char>(c), start);
                }
            } else if (Peek() == '#') {
                TFormPos start = Here();
                Take();
                unsigned code = 0;
                bool any = false;
                if (Peek() == '$') {
                    Take();
                    while (HexDigitValue(Peek()) >= 0) {
                        code = code * 16 + static_cast<unsigned>(HexDigitValue(Take()));
                        any = true;
                        // Checking after each digit also keeps `code` from overflowing on a long
                        // row of digits. A character beyond 0xFFFF has to be written as its two
                        // UTF-16 halves.
                        if (code > 0xFFFF)
                            Fail(start, "Character code out of range");
                    }
                } else {
                    while (IsDigit(Peek())) {
                        code = code * 10 + static_cast<unsigned>(Take() - '0');
                        any = true;
                        if (code > 0xFFFF)
                            Fail(start, "Character code out of range");
                    }
                }
                if (!any)
                    Fail(start, "Character code expected after '#'");
                AppendCode(tok, code, start);
            } else {
                return;
            }
        }
    }

    void ReadBinary(TToken& tok)
    {
        tok.Kind = TTokenKind::Binary;
        Take();
        // The first digit of a pair, or -1 between pairs. In 0A1B, 0 waits here until A completes
        // byte 0x0A, then 1 and B make 0x1B. It outlasts the blank skipping, so a line break may
        // even split a pair.
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail(tok.Pos, "Unterminated binary data");
            TFormPos at = Here();
            char c = Take();
            if (c == '}')
                break;
            int digit = HexDigitValue(c);
            if (digit < 0)
                Fail(at, "Invalid character " + CharText(c) + " in binary data");
            if (high < 0) {
                high = digit;
            } else {
                tok.Text += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
        if (high >= 0)
            Fail(tok.Pos, "Odd number of hexadecimal digits in binary data");
    }

    // A view only: the text must outlive the lexer. Tokens hold copies.
    std::string_view FText;
    size_t FPos = 0;
    size_t FLineStart = 0;
    int FLine = 1;
};

// FTok is the first token not yet consumed. A parsing method expects it to be the first token of
// its construct and leaves it on the one after, which is why each accepted token is followed by
// Advance.
class TParser {
public:
    // Reads the first token, so malformed text can already throw here.
    explicit TParser(std::string_view text) : FLexer(text) { Advance(); }

    TFormObject ParseFile()
    {
        TFormObject root = ParseObject(1);
        if (FTok.Kind != TTokenKind::EndOfFile)
            Expected("End of file");
        return root;
    }

private:
    void Advance() { FTok = FLexer.Next(); }

    bool IsSymbol(char c) const { return FTok.Kind == TTokenKind::Symbol && FTok.Symbol == c; }
    // Keywords arrive as plain identifiers and are compared ignoring case. "item" is not reserved,
    // so a property may still be called Item.
    bool IsKeyword(std::string_view word) const { return FTok.Kind == TTokenKind::Ident && SameText(FTok.Text, word); }

    std::string Describe() const
    {
        switch (FTok.Kind) {
        case TTokenKind::EndOfFile:
            return "end of file";
        case TTokenKind::Ident:
            return IsReserved(FTok.Text) ? "'" + FTok.Text + "'" : "identifier " + FTok.Text;
        case TTokenKind::Integer:
            // Integer tokens keep no spelling, so $10 is reported as number 16.
            return "number " + std::to_string(FTok.Magnitude);
        case TTokenKind::Float:
            return "number " + FTok.Text;
        case TTokenKind::String:
            return "string";
        case TTokenKind::Binary:
            return "binary data";
        case TTokenKind::Symbol:
            break;
        }
        return std::string("'") + FTok.Symbol + "'";
    }

    [[noreturn]] void Expected(const std::string& what) const
    {
        Fail(FTok.Pos, what + " expected but " + Describe() + " found");
    }

    void ExpectSymbol(char c)
    {
        if (!IsSymbol(c))
            Expected(std::string("'") + c + "'");
        Advance();
    }

    void ExpectKeyword(std::string_view word)
    {
        if (!IsKeyword(word))
            Expected("'" + std::string(word) + "'");
        Advance();
    }

    std::string TakeIdent()
    {
        if (FTok.Kind != TTokenKind::Ident || IsReserved(FTok.Text))
            Expected("Identifier");
        // Moving the text out leaves FTok unusable until the Advance that follows.
        std::string name = std::move(FTok.Text);
        Advance();
        return name;
    }

    std::string TakeDottedIdent()
    {
        std::string name = TakeIdent();
        // Dots are separate tokens, so blanks around them vanish from the name: "Font . Style"
        // gives Font.Style. Each part is checked for reserved words.
        while (IsSymbol('.')) {
            Advance();
            name += '.' + TakeIdent();
        }
        return name;
    }

    void CheckDepth(int depth, TFormPos pos) const
    {
        // Parsing recurses once per level, so this limit also bounds the stack that a deeply
        // nested text can use.
        if (depth > MaxFormNesting)
            Fail(pos, "Nesting deeper than " + std::to_string(MaxFormNesting) + " levels");
    }

    TFormObject ParseObject(int depth)
    {
        TFormObject obj;
        obj.Pos = FTok.Pos;
        ExpectKeyword("object");
        CheckDepth(depth, obj.Pos);
        // Whether the first identifier is a name or a class shows only at the next token: in
        // "Button1: TButton" it is the name, in a lone "TButton" the class, and NamePos then
        // equals ClassPos.
        TFormPos first = FTok.Pos;
        std::string name = TakeIdent();
        if (IsSymbol(':')) {
            Advance();
            obj.Name = std::move(name);
            obj.NamePos = first;
            obj.ClassPos = FTok.Pos;
            obj.ClassName = TakeIdent();
        } else {
            obj.NamePos = first;
            obj.ClassPos = first;
            obj.ClassName = std::move(name);
        }
        while (FTok.Kind == TTokenKind::Ident && !IsKeyword("object") && !IsKeyword("end"))
            obj.Properties.push_back(ParseProperty(depth));
        // Properties come before nested components; a property line after a child stops this loop
        // and fails with 'end' expected.
        while (IsKeyword("object"))
            obj.Children.push_back(ParseObject(depth + 1));
        ExpectKeyword("end");
        return obj;
    }

    TFormProperty ParseProperty(int depth)
    {
        TFormProperty prop;
        prop.Pos = FTok.Pos;
        prop.Name = TakeDottedIdent();
        ExpectSymbol('=');
        prop.Value = ParseValue(depth);
        return prop;
    }

    TFormValue ParseValue(int depth)
    {
        TFormValue value;
        value.Pos = FTok.Pos;
        if (IsSymbol('[')) {
            value.Kind = TFormValueKind::Set;
            Advance();
            // [] is an empty set. After a comma an identifier is required, so a trailing comma
            // fails.
            if (!IsSymbol(']')) {
                for (;;) {
                    TFormValue element;
                    element.Kind = TFormValueKind::Ident;
                    element.Pos = FTok.Pos;
                    element.Text = TakeIdent();
                    value.Elements.push_back(std::move(element));
                    if (!IsSymbol(','))
                        break;
                    Advance();
                }
            }
            ExpectSymbol(']');
        } else if (IsSymbol('(')) {
            value.Kind = TFormValueKind::List;
            Advance();
            // Elements follow each other without separators. The loop cannot run past the end of
            // the text, as ParseScalar fails on an end-of-file token, and also on "(", so lists do
            // not nest.
            while (!IsSymbol(')'))
                value.Elements.push_back(ParseScalar());
            Advance();
        } else if (IsSymbol('<')) {
            value.Kind = TFormValueKind::Collection;
            // A collection counts as one level below its holder: in an object at level 1 it is
            // level 2, and a collection inside one of its items is level 3.
            CheckDepth(depth + 1, value.Pos);
            Advance();
            while (IsKeyword("item")) {
                TFormValue item;
                item.Kind = TFormValueKind::Item;
                item.Pos = FTok.Pos;
                Advance();
                while (FTok.Kind == TTokenKind::Ident && !IsKeyword("end"))
                    item.Properties.push_back(ParseProperty(depth + 1));
                ExpectKeyword("end");
                value.Elements.push_back(std::move(item));
            }
            if (!IsSymbol('>'))
                Expected("'item' or '>'");
            Advance();
        } else if (FTok.Kind == TTokenKind::Binary) {
            value.Kind = TFormValueKind::Binary;
            value.Text = std::move(FTok.Text);
            Advance();
        } else {
            // This replaces the whole value, including the position set above, with what
            // ParseScalar read from the same token.
            value = ParseScalar();
        }
        return value;
    }

    // Numbers, strings and identifiers: what a list may hold.
    TFormValue ParseScalar()
    {
        TFormValue value;
        value.Pos = FTok.Pos;
        bool negative = false;
        if (IsSymbol('-')) {
            negative = true;
            Advance();
            // Kept as the identifier "-INF" with the spelling of the file; INF without a sign
            // takes the ordinary identifier path below.
            if (IsKeyword("INF")) {
                value.Kind = TFormValueKind::Ident;
                value.Text = "-" + FTok.Text;
                Advance();
                return value;
            }
            if (FTok.Kind != TTokenKind::Integer && FTok.Kind != TTokenKind::Float)
                Expected("Number");
        }
        switch (FTok.Kind) {
        case TTokenKind::Integer:
            if (negative && FTok.Magnitude > (uint64_t{1} << 63))
                Fail(FTok.Pos, "Number out of range");
            // 2^63 - 1 is still an Integer. 2^63 becomes Unsigned, and its bits read through the
            // signed field as -2^63, so Kind must be looked at first.
            value.Kind = !negative && FTok.Magnitude > uint64_t{std::numeric_limits<int64_t>::max()}
                             ? TFormValueKind::Unsigned
                             : TFormValueKind::Integer;
            // The subtraction is done unsigned, where it wraps: 12 becomes 2^64 - 12, which
            // converts to -12. Negating after the conversion would overflow for a magnitude of
            // 2^63, the lowest allowed value.
            value.Integer = negative ? static_cast<int64_t>(0 - FTok.Magnitude) : static_cast<int64_t>(FTok.Magnitude);
            Advance();
            break;
        case TTokenKind::Float:
            value.Kind = TFormValueKind::Float;
            value.Float = negative ? -FTok.Float : FTok.Float;
            value.Text = (negative ? "-" : "") + FTok.Text;
            Advance();
            break;
        case TTokenKind::String:
            value.Kind = TFormValueKind::String;
            value.Text = std::move(FTok.Text);
            value.WideText = std::move(FTok.WideText);
            value.WidePos = FTok.WidePos;
            Advance();
            while (IsSymbol('+')) {
                Advance();
                if (FTok.Kind != TTokenKind::String)
                    Expected("String");
                // FTok is only read here, so the Advance must come after the joining.
                AppendString(value, FTok);
                Advance();
            }
            break;
        case TTokenKind::Ident:
            // Tested here so that the error asks for a value; TakeDottedIdent would ask for an
            // identifier.
            if (IsReserved(FTok.Text))
                Expected("Value");
            value.Kind = TFormValueKind::Ident;
            value.Text = TakeDottedIdent();
            break;
        default:
            Expected("Value");
        }
        return value;
    }

    TLexer FLexer;
    TToken FTok;
};

} // namespace

TFormObject ParseForm(std::string_view text)
{
    // `text` is needed only during this call, as the returned tree owns its strings.
    TParser parser(text);
    return parser.ParseFile();
}

} // namespace oi
