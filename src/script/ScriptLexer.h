#pragma once
// Tokens of the Pascal dialect (internal). Identifiers and keywords are
// case-insensitive: every identifier carries its upper-case key.

#include <QString>

namespace script {

struct CompileError {
    quint16 code;
    QString param;
    int pos;
};

enum class Tok : uint8_t {
    Eof, Ident, Int, Float, Str,
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge, LParen, RParen, LBracket, RBracket, Dot, DotDot, Comma,
    Semi, Colon, Assign, Caret, At,
    // keywords
    And, Array, Begin, Case, Const, Div, Do, Downto, Else, End, Except, Finalization, Finally, For, Function, If,
    Implementation, In, Initialization, Interface, Mod, Nil, Not, Of, Or, Packed, Procedure, Program, Record,
    Repeat, Set, Shl, Shr, Then, To, Try, Type, Unit, Until, Uses, Var, While, Xor,
    // reserved words of the language that the dialect does not offer
    Unsupported,
};

struct Token {
    Tok tok = Tok::Eof;
    int pos = 0;    // offset of the first character
    int end = 0;    // offset after the last character
    QString text;   // as written (identifiers and keywords only)
    QString key;    // upper case (identifiers, keywords)
    qint64 intValue = 0;
    double floatValue = 0;
    QString str;    // string literal value
};

class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}
    Token next();
    const QString& text() const { return m_text; }

private:
    void skipBlanksAndComments();
    Token number(int start);
    Token stringLiteral(int start);

    const QString& m_text;
    int m_pos = 0;
};

// Upper-case key of an identifier (ASCII quickly, other letters by Unicode).
QString identifierKey(const QString& name);
// Text of a token kind for "'X' expected".
QString tokenText(Tok t);

} // namespace script
