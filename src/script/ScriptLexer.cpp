/*
 * Cuts script text into tokens on demand: next() skips blanks and comments, looks at one
 * character, and hands numbers and string literals to helpers that read on from the same place.
 * The only state is m_pos, which moves past a token once it is read, so token and error positions
 * are offsets into the caller's text. The lexer holds that text by reference, so the text must
 * outlive it. Bad input is thrown as CompileError. The keyword table works both ways, from word to
 * token when reading and from token to word for messages.
 */
#include "script/ScriptLexer.h"

#include "script/ScriptErrors.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace script {

namespace {

struct Keyword {
    const char* word;
    Tok tok;
};

// Words must be upper case, because lookups use the key from identifierKey(). Reserved words
// without support share Tok::Unsupported, so they can never come out as identifiers, while
// Token::text still tells which word was written.
const Keyword kKeywords[] = {
    {"AND", Tok::And}, {"ARRAY", Tok::Array}, {"BEGIN", Tok::Begin}, {"CASE", Tok::Case}, {"CONST", Tok::Const},
    {"DIV", Tok::Div}, {"DO", Tok::Do}, {"DOWNTO", Tok::Downto}, {"ELSE", Tok::Else}, {"END", Tok::End},
    {"EXCEPT", Tok::Except}, {"FINALIZATION", Tok::Finalization}, {"FINALLY", Tok::Finally}, {"FOR", Tok::For},
    {"FUNCTION", Tok::Function}, {"IF", Tok::If}, {"IMPLEMENTATION", Tok::Implementation}, {"IN", Tok::In},
    {"INITIALIZATION", Tok::Initialization}, {"INTERFACE", Tok::Interface}, {"MOD", Tok::Mod}, {"NIL", Tok::Nil},
    {"NOT", Tok::Not}, {"OF", Tok::Of}, {"OR", Tok::Or}, {"PACKED", Tok::Packed}, {"PROCEDURE", Tok::Procedure},
    {"PROGRAM", Tok::Program}, {"RECORD", Tok::Record}, {"REPEAT", Tok::Repeat}, {"SET", Tok::Set},
    {"SHL", Tok::Shl}, {"SHR", Tok::Shr}, {"THEN", Tok::Then}, {"TO", Tok::To}, {"TRY", Tok::Try},
    {"TYPE", Tok::Type}, {"UNIT", Tok::Unit}, {"UNTIL", Tok::Until}, {"USES", Tok::Uses}, {"VAR", Tok::Var},
    {"WHILE", Tok::While}, {"XOR", Tok::Xor},
    {"AS", Tok::Unsupported}, {"ASM", Tok::Unsupported}, {"CLASS", Tok::Unsupported},
    {"CONSTRUCTOR", Tok::Unsupported}, {"DESTRUCTOR", Tok::Unsupported}, {"FILE", Tok::Unsupported},
    {"GOTO", Tok::Unsupported}, {"INHERITED", Tok::Unsupported}, {"IS", Tok::Unsupported},
    {"LABEL", Tok::Unsupported}, {"OBJECT", Tok::Unsupported}, {"PROPERTY", Tok::Unsupported},
    {"RAISE", Tok::Unsupported}, {"WITH", Tok::Unsupported},
};

const QHash<QString, Tok>& keywords()
{
    // Built at the first call and only read afterwards.
    static const QHash<QString, Tok> table = [] {
        QHash<QString, Tok> h;
        for (const Keyword& k : kKeywords)
            h.insert(QString::fromLatin1(k.word), k.tok);
        return h;
    }();
    return table;
}

bool isIdentStart(QChar c)
{
    // Setting bit 0x20 folds ASCII upper case to lower case, so one range test covers both.
    // Neighbours stay out: "@" becomes "`", just below "a", and "[" becomes "{", just above "z".
    // From 128 on Unicode decides, so "Ä" may start a name.
    return c == QLatin1Char('_') || (c.unicode() < 128 ? (c.toLatin1() | 0x20) >= 'a' && (c.toLatin1() | 0x20) <= 'z'
                                                       : c.isLetter());
}

bool isIdentChar(QChar c)
{
    // Digits count only as ASCII 0 to 9; a digit of another script ends the identifier.
    return isIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Gives 0 to 15, or -1 for anything that is not a hex digit; the scanning loops stop on the -1.
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    char l = char(c.unicode() | 0x20);
    // The cast above keeps only the low byte, so U+0141 would look like "a" (0x41 with bit 0x20 is
    // 0x61). Testing the full code against 128 rules that out.
    if (c.unicode() < 128 && l >= 'a' && l <= 'f')
        return l - 'a' + 10;
    return -1;
}

} // namespace

// Plain ASCII names are converted in one pass. One character from 128 on discards that copy and
// upper-cases the whole original by Unicode, which can lengthen it ("ß" becomes "SS"), so a key's
// length need not match the name in the text.
QString identifierKey(const QString& name)
{
    QString key = name;
    bool ascii = true;
    for (QChar& c : key) {
        ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(u - 32);
        else if (u >= 128)
            ascii = false;
    }
    return ascii ? key : name.toUpper();
}

QString tokenText(Tok t)
{
    switch (t) {
    case Tok::Eof: return QStringLiteral("end of text");
    case Tok::Ident: return QStringLiteral("identifier");
    case Tok::Int:
    case Tok::Float: return QStringLiteral("number");
    case Tok::Str: return QStringLiteral("string");
    case Tok::Plus: return QStringLiteral("+");
    case Tok::Minus: return QStringLiteral("-");
    case Tok::Star: return QStringLiteral("*");
    case Tok::Slash: return QStringLiteral("/");
    case Tok::Eq: return QStringLiteral("=");
    case Tok::Ne: return QStringLiteral("<>");
    case Tok::Lt: return QStringLiteral("<");
    case Tok::Le: return QStringLiteral("<=");
    case Tok::Gt: return QStringLiteral(">");
    case Tok::Ge: return QStringLiteral(">=");
    case Tok::LParen: return QStringLiteral("(");
    case Tok::RParen: return QStringLiteral(")");
    case Tok::LBracket: return QStringLiteral("[");
    case Tok::RBracket: return QStringLiteral("]");
    case Tok::Dot: return QStringLiteral(".");
    case Tok::DotDot: return QStringLiteral("..");
    case Tok::Comma: return QStringLiteral(",");
    case Tok::Semi: return QStringLiteral(";");
    case Tok::Colon: return QStringLiteral(":");
    case Tok::Assign: return QStringLiteral(":=");
    case Tok::Caret: return QStringLiteral("^");
    case Tok::At: return QStringLiteral("@");
    case Tok::Unsupported: return QStringLiteral("keyword");
    default: break;
    }
    // Only keyword tokens get here. Each of them has a single table entry, so the first hit is the
    // right one: Tok::Begin gives "begin".
    for (const Keyword& k : kKeywords)
        if (k.tok == t)
            return QString::fromLatin1(k.word).toLower();
    return QString();
}

// Loops until a character that can start a token or the end of the text, so any mix of blanks and
// comments disappears in one call. Comments do not nest: the first matching closer ends one, and a
// "{" comment ignores "*)".
void Lexer::skipBlanksAndComments()
{
    const int n = int(m_text.size());
    while (m_pos < n) {
        QChar c = m_text.at(m_pos);
        if (c.unicode() <= ' ') {
            ++m_pos;
        } else if (c == QLatin1Char('{')) {
            // Compiler directives {$...} are comments too.
            int start = m_pos;
            int close = int(m_text.indexOf(QLatin1Char('}'), m_pos + 1));
            // The error points to the opening brace, as there is no closing place to show.
            if (close < 0)
                throw CompileError{seUnterminatedComment, QString(), start};
            m_pos = close + 1;
        } else if (c == QLatin1Char('(') && m_pos + 1 < n && m_text.at(m_pos + 1) == QLatin1Char('*')) {
            int start = m_pos;
            // The search starts after both opening characters, so the star in "(*)" does not serve
            // as its own closer.
            int close = int(m_text.indexOf(QLatin1String("*)"), m_pos + 2));
            if (close < 0)
                throw CompileError{seUnterminatedComment, QString(), start};
            m_pos = close + 2;
        } else if (c == QLatin1Char('/') && m_pos + 1 < n && m_text.at(m_pos + 1) == QLatin1Char('/')) {
            // Stops in front of the line break, which the next round skips as a blank. The end of
            // the text also ends such a comment without an error.
            while (m_pos < n && m_text.at(m_pos) != QLatin1Char('\n') && m_text.at(m_pos) != QLatin1Char('\r'))
                ++m_pos;
        } else {
            return;
        }
    }
}

// Returns the next token and leaves m_pos just after it. At the end it gives Eof with pos and end
// equal to the text's length, and goes on doing so on further calls.
Token Lexer::next()
{
    skipBlanksAndComments();
    Token t;
    t.pos = m_pos;
    const int n = int(m_text.size());
    if (m_pos >= n) {
        t.tok = Tok::Eof;
        t.end = m_pos;
        return t;
    }
    QChar c = m_text.at(m_pos);
    if (isIdentStart(c)) {
        int start = m_pos;
        while (m_pos < n && isIdentChar(m_text.at(m_pos)))
            ++m_pos;
        t.text = m_text.mid(start, m_pos - start);
        t.key = identifierKey(t.text);
        // Anything not in the table is an identifier; since the key is looked up, "Begin" and
        // "BEGIN" give the same token.
        t.tok = keywords().value(t.key, Tok::Ident);
        t.end = m_pos;
        return t;
    }
    // A sign is never part of a number: "-5" comes out as Minus and then Int 5.
    if (isDigit(c) || c == QLatin1Char('$'))
        return number(m_pos);
    if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
        return stringLiteral(m_pos);
    // Looks one character ahead, with the bound checked first. The cases below try the
    // two-character symbol before the single one, so "<=" is not split into "<" and "=".
    auto two = [&](char second) { return m_pos + 1 < n && m_text.at(m_pos + 1) == QLatin1Char(second); };
    int len = 1;
    switch (c.unicode()) {
    case '+': t.tok = Tok::Plus; break;
    case '-': t.tok = Tok::Minus; break;
    case '*': t.tok = Tok::Star; break;
    case '/': t.tok = Tok::Slash; break;
    case '=': t.tok = Tok::Eq; break;
    case '<':
        if (two('>')) {
            t.tok = Tok::Ne;
            len = 2;
        } else if (two('=')) {
            t.tok = Tok::Le;
            len = 2;
        } else {
            t.tok = Tok::Lt;
        }
        break;
    case '>':
        if (two('=')) {
            t.tok = Tok::Ge;
            len = 2;
        } else {
            t.tok = Tok::Gt;
        }
        break;
    case '(': t.tok = Tok::LParen; break;
    case ')': t.tok = Tok::RParen; break;
    case '[': t.tok = Tok::LBracket; break;
    case ']': t.tok = Tok::RBracket; break;
    case '.':
        if (two('.')) {
            t.tok = Tok::DotDot;
            len = 2;
        } else {
            t.tok = Tok::Dot;
        }
        break;
    case ',': t.tok = Tok::Comma; break;
    case ';': t.tok = Tok::Semi; break;
    case ':':
        if (two('=')) {
            t.tok = Tok::Assign;
            len = 2;
        } else {
            t.tok = Tok::Colon;
        }
        break;
    case '^': t.tok = Tok::Caret; break;
    case '@': t.tok = Tok::At; break;
    default: throw CompileError{seSyntaxError, QString(c), m_pos};
    }
    m_pos += len;
    t.end = m_pos;
    return t;
}

// Must be called with m_pos at the first digit or the "$". Reads hex integers, decimal integers
// and floats.
Token Lexer::number(int start)
{
    Token t;
    t.pos = start;
    const int n = int(m_text.size());
    if (m_text.at(m_pos) == QLatin1Char('$')) {
        ++m_pos;
        quint64 v = 0;
        int digits = 0;
        while (m_pos < n && hexValue(m_text.at(m_pos)) >= 0) {
            // Sixteen hex digits fill 64 bits, so the seventeenth fails before it could shift bits
            // out; leading zeros count too. The full width is allowed, so $FFFFFFFFFFFFFFFF
            // becomes -1 in the signed value.
            if (++digits > 16)
                throw CompileError{seInvalidNumber, m_text.mid(start, m_pos - start + 1), start};
            v = v * 16 + quint64(hexValue(m_text.at(m_pos)));
            ++m_pos;
        }
        if (digits == 0)
            throw CompileError{seInvalidNumber, QStringLiteral("$"), start};
        t.tok = Tok::Int;
        t.intValue = qint64(v);
        t.end = m_pos;
        return t;
    }
    while (m_pos < n && isDigit(m_text.at(m_pos)))
        ++m_pos;
    bool isFloat = false;
    // "1..5" is a range, not a number with a decimal point.
    if (m_pos + 1 < n && m_text.at(m_pos) == QLatin1Char('.') && isDigit(m_text.at(m_pos + 1))) {
        isFloat = true;
        ++m_pos;
        while (m_pos < n && isDigit(m_text.at(m_pos)))
            ++m_pos;
    }
    if (m_pos < n && (m_text.at(m_pos) == QLatin1Char('e') || m_text.at(m_pos) == QLatin1Char('E'))) {
        // An "e" belongs to the number only if digits follow, after an optional sign. Otherwise
        // the position goes back: "12else" gives Int 12 and then the keyword.
        int save = m_pos;
        ++m_pos;
        if (m_pos < n && (m_text.at(m_pos) == QLatin1Char('+') || m_text.at(m_pos) == QLatin1Char('-')))
            ++m_pos;
        if (m_pos < n && isDigit(m_text.at(m_pos))) {
            isFloat = true;
            while (m_pos < n && isDigit(m_text.at(m_pos)))
                ++m_pos;
        } else {
            m_pos = save;
        }
    }
    t.end = m_pos;
    QStringView digits = QStringView(m_text).mid(start, m_pos - start);
    bool ok = false;
    if (isFloat) {
        t.floatValue = digits.toDouble(&ok);
        // A value too large for a double, such as 1e999, is an error and does not become infinity.
        if (!ok || std::isinf(t.floatValue))
            throw CompileError{seInvalidNumber, digits.toString(), start};
        t.tok = Tok::Float;
    } else {
        t.intValue = digits.toLongLong(&ok);
        // The largest decimal integer is 9223372036854775807; more digits fail here and are not
        // turned into a float.
        if (!ok)
            throw CompileError{seInvalidNumber, digits.toString(), start};
        t.tok = Tok::Int;
    }
    return t;
}

// Joins adjacent pieces into one value: 'A'#66'C' gives ABC. The first character that opens no
// further piece, a blank included, ends the literal.
Token Lexer::stringLiteral(int start)
{
    Token t;
    t.pos = start;
    t.tok = Tok::Str;
    const int n = int(m_text.size());
    // 'abc''d' and #13#10 and #$41 pieces, written without blanks between them.
    for (;;) {
        if (m_pos < n && m_text.at(m_pos) == QLatin1Char('\'')) {
            ++m_pos;
            for (;;) {
                // A quoted piece may not run over a line end, so a forgotten quote is reported at
                // the start of its own literal.
                if (m_pos >= n || m_text.at(m_pos) == QLatin1Char('\n') || m_text.at(m_pos) == QLatin1Char('\r'))
                    throw CompileError{seUnterminatedString, QString(), start};
                QChar c = m_text.at(m_pos++);
                if (c == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote in the value; a single one closes
                    // the piece.
                    if (m_pos < n && m_text.at(m_pos) == QLatin1Char('\'')) {
                        t.str.append(c);
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                t.str.append(c);
            }
        } else if (m_pos < n && m_text.at(m_pos) == QLatin1Char('#')) {
            int codeStart = m_pos;
            ++m_pos;
            qint64 code = 0;
            int digits = 0;
            if (m_pos < n && m_text.at(m_pos) == QLatin1Char('$')) {
                ++m_pos;
                // Reading at most six digits keeps the code small enough that it cannot overflow
                // before the range test below.
                while (m_pos < n && hexValue(m_text.at(m_pos)) >= 0 && digits < 6) {
                    code = code * 16 + hexValue(m_text.at(m_pos++));
                    ++digits;
                }
            } else {
                while (m_pos < n && isDigit(m_text.at(m_pos)) && digits < 6) {
                    code = code * 10 + (m_text.at(m_pos++).unicode() - '0');
                    ++digits;
                }
            }
            // Refuses "#" without digits and codes above 65535, since a code becomes exactly one
            // UTF-16 unit. The position is that of the code, not of the whole literal.
            if (digits == 0 || code > 0xFFFF)
                throw CompileError{seInvalidNumber, m_text.mid(codeStart, m_pos - codeStart), codeStart};
            t.str.append(QChar(char16_t(code)));
        } else {
            break;
        }
        // Tested after each piece, so the total may reach 1048576 characters.
        if (t.str.size() > 65536 * 16)
            throw CompileError{seTypeTooLarge, QString(), start};
    }
    t.end = m_pos;
    return t;
}

} // namespace script
