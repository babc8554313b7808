#pragma once
// Token handling and routine headings shared by the compiler and the parser
// of library and host declarations (internal).

#include "script/ScriptLexer.h"
#include "script/ScriptProgram.h"

namespace script {

class Parser {
public:
    virtual ~Parser() = default;
    // Where the parser stands: the start of the current token.
    int position() const { return m_tok.pos; }

protected:
    explicit Parser(const QString& text) : m_lex(text) {}

    void start() { m_tok = m_lex.next(); }
    void next() { m_tok = m_lex.next(); }
    bool accept(Tok t)
    {
        if (m_tok.tok != t)
            return false;
        next();
        return true;
    }
    void expect(Tok t);
    // An identifier; returns it as written and sets its key.
    QString expectIdent(QString* key = nullptr);
    bool isWord(const char* upperWord) const { return m_tok.tok == Tok::Ident && m_tok.key == QLatin1String(upperWord); }
    // The current token as written.
    QString tokenSource() const { return m_lex.text().mid(m_tok.pos, m_tok.end - m_tok.pos); }
    [[noreturn]] void fail(quint16 code, const QString& param, int pos) const;
    [[noreturn]] void unexpected() const;

    struct Heading {
        QString name;
        QString key;
        int pos = 0;
        Signature sig;
        bool hasParams = false;
    };
    // After `procedure` or `function`: name, parameters, result type.
    Heading parseHeading(bool isFunction);
    // Routine directives after the heading's ';'. Returns true for `forward`;
    // `external` fails with seExternalNotAllowed.
    bool parseDirectives(const Heading& h);

    // A parameter type: a type name, `array of T` or `array of const`.
    const TypeInfo* parameterType();
    virtual const TypeInfo* lookupType(const QString& key, int pos) = 0;
    virtual const TypeInfo* openArrayOf(const TypeInfo* elem) = 0;

    Lexer m_lex;
    Token m_tok;
};

} // namespace script
