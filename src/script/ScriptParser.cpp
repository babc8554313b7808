/*
 * Reads routine headings, parameter types and directives with one token of look-ahead, m_tok,
 * which next() refills from the lexer. parseHeading stops before the ';' that ends a heading, and
 * the caller must consume it before parseDirectives runs. Type names and open arrays are resolved
 * by the derived class through lookupType and openArrayOf. Errors leave as a thrown CompileError,
 * so a half-built Heading is simply unwound.
 */
#include "script/ScriptParser.h"

namespace script {

void Parser::fail(quint16 code, const QString& param, int pos) const
{
    throw CompileError{code, param, pos};
}

void Parser::unexpected() const
{
    if (m_tok.tok == Tok::Eof)
        fail(seUnexpectedEnd, QString(), m_tok.pos);
    fail(seSyntaxError, tokenSource(), m_tok.pos);
}

void Parser::expect(Tok t)
{
    if (m_tok.tok != t) {
        if (m_tok.tok == Tok::Eof)
            fail(seUnexpectedEnd, QString(), m_tok.pos);
        fail(seExpected, tokenText(t), m_tok.pos);
    }
    next();
}

QString Parser::expectIdent(QString* key)
{
    if (m_tok.tok != Tok::Ident) {
        if (m_tok.tok == Tok::Eof)
            fail(seUnexpectedEnd, QString(), m_tok.pos);
        fail(seExpected, tokenText(Tok::Ident), m_tok.pos);
    }
    // Copied out before next() overwrites m_tok.
    QString name = m_tok.text;
    if (key)
        *key = m_tok.key;
    next();
    return name;
}

const TypeInfo* Parser::parameterType()
{
    if (m_tok.tok == Tok::Array) {
        next();
        expect(Tok::Of);
        if (accept(Tok::Const))
            return &Types().ArrayOfConst;
        // Recursion handles nesting: `array of array of T` becomes openArrayOf(openArrayOf(T)).
        return openArrayOf(parameterType());
    }
    // Saved first, because expectIdent moves on and lookupType needs the position of the name
    // itself.
    int pos = m_tok.pos;
    QString key;
    expectIdent(&key);
    return lookupType(key, pos);
}

Parser::Heading Parser::parseHeading(bool isFunction)
{
    Heading h;
    h.pos = m_tok.pos;
    h.name = expectIdent(&h.key);
    if (accept(Tok::LParen)) {
        h.hasParams = true;
        // `()` is accepted: hasParams is set while the parameter list stays empty.
        if (m_tok.tok != Tok::RParen) {
            for (;;) {
                ParamMode mode = ParamMode::Value;
                if (accept(Tok::Var)) {
                    mode = ParamMode::Var;
                } else if (accept(Tok::Const)) {
                    mode = ParamMode::Const;
                } else if (isWord("OUT")) {
                    // isWord only looks, unlike accept, so the word has to be consumed here.
                    next();
                    mode = ParamMode::Out;
                }
                // Names wait here until the type after the colon is known. `A, B: Integer; var C:
                // string` gives three entries: A and B by value, C as var.
                std::vector<std::pair<QString, QString>> names;
                std::vector<int> positions;
                do {
                    QString key;
                    int pos = m_tok.pos;
                    QString name = expectIdent(&key);
                    for (const auto& n : names)
                        if (n.second == key)
                            fail(seDuplicateIdentifier, name, pos);
                    // Earlier groups are already in the signature, the current one is not yet,
                    // hence two searches.
                    for (const ParamInfo& p : h.sig.params)
                        if (p.key == key)
                            fail(seDuplicateIdentifier, name, pos);
                    names.emplace_back(name, key);
                    positions.push_back(pos);
                } while (accept(Tok::Comma));
                expect(Tok::Colon);
                const TypeInfo* type = parameterType();
                if (type->kind == Kind::ArrayOfConst && mode == ParamMode::Var)
                    fail(seNotSupported, QStringLiteral("var array of const"), positions.front());
                for (const auto& n : names)
                    h.sig.params.push_back(ParamInfo{n.first, n.second, type, mode});
                // A ';' promises another group, so `(A: Integer;)` fails in expectIdent.
                if (!accept(Tok::Semi))
                    break;
            }
        }
        expect(Tok::RParen);
    }
    if (isFunction) {
        expect(Tok::Colon);
        h.sig.result = parameterType();
        if (h.sig.result->kind == Kind::ArrayOfConst)
            fail(seTypeMismatch, typeName(h.sig.result), h.pos);
    } else if (m_tok.tok == Tok::Colon) {
        fail(seExpected, tokenText(Tok::Semi), m_tok.pos);
    }
    return h;
}

bool Parser::parseDirectives(const Heading& h)
{
    bool forward = false;
    for (;;) {
        if (m_tok.tok != Tok::Ident)
            return forward;
        // A reference into m_tok, valid only until next() below.
        const QString& k = m_tok.key;
        if (k == QLatin1String("EXTERNAL"))
            fail(seExternalNotAllowed, h.name, m_tok.pos);
        if (k == QLatin1String("FORWARD")) {
            // Remembered rather than returned, so directives after it are still consumed:
            // `forward; stdcall;` yields true. The other accepted words have no effect on the
            // result.
            forward = true;
        } else if (k != QLatin1String("OVERLOAD") && k != QLatin1String("STDCALL") && k != QLatin1String("CDECL")
                   && k != QLatin1String("REGISTER") && k != QLatin1String("PASCAL")
                   && k != QLatin1String("SAFECALL")) {
            // Not a directive: the identifier stays current for the caller.
            return forward;
        }
        next();
        expect(Tok::Semi);
    }
}

} // namespace script
