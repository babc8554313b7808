/*
 * Evaluates a typed arithmetic text by recursive descent. Ausdruck handles + and - over Terms,
 * Term handles * and / over Faktors, and Faktor takes a sign, a parenthesis or a number. All of
 * them advance one shared position and return false once an error is noted.
 * RechenausdruckAuswerten starts the descent at depth 0 and then checks that nothing but blanks is
 * left.
 */
#include "foundation/Rechenausdruck.h"

#include <cmath>

namespace {

// Keeps a reference to the text, so the string must outlive the reader.
class Leser {
public:
    explicit Leser(const QString& text) : m_text(text) {}

    // Works from left to right, so "10-4-3" is 6 and then 3. Stops without error at a character it
    // doesn't know; the caller decides whether that may stand there.
    bool Ausdruck(double& wert, int tiefe)
    {
        if (!Term(wert, tiefe))
            return false;
        for (;;) {
            Leerzeichen();
            const QChar op = Zeichen();
            if (op != u'+' && op != u'-')
                return true;
            ++m_pos;
            double rechts = 0;
            if (!Term(rechts, tiefe))
                return false;
            wert = op == u'+' ? wert + rechts : wert - rechts;
        }
    }

    // Binds tighter than Ausdruck: in "2+3*4" it returns 12 as the right side, which gives 14.
    bool Term(double& wert, int tiefe)
    {
        if (!Faktor(wert, tiefe))
            return false;
        for (;;) {
            Leerzeichen();
            const QChar op = Zeichen();
            if (op != u'*' && op != u'/')
                return true;
            ++m_pos;
            double rechts = 0;
            if (!Faktor(rechts, tiefe))
                return false;
            if (op == u'/') {
                if (rechts == 0)
                    return Fehler(QStringLiteral("Division durch Null"));
                wert /= rechts;
            } else {
                wert *= rechts;
            }
        }
    }

    // The sign belongs to the factor alone, so "2*-3" is -6. Signs and parentheses share one depth
    // count: levels 0 to 31 may open another, the next one is refused.
    bool Faktor(double& wert, int tiefe)
    {
        Leerzeichen();
        const QChar c = Zeichen();
        if (c == u'+' || c == u'-') {
            // A sign counts as a level: "----…1" may not run the stack down.
            if (tiefe >= RechenausdruckMaxTiefe)
                return Fehler(QStringLiteral("Der Ausdruck ist zu tief geschachtelt"));
            ++m_pos;
            if (!Faktor(wert, tiefe + 1))
                return false;
            if (c == u'-')
                wert = -wert;
            return true;
        }
        if (c == u'(') {
            if (tiefe >= RechenausdruckMaxTiefe)
                return Fehler(QStringLiteral("Der Ausdruck ist zu tief geschachtelt"));
            ++m_pos;
            if (!Ausdruck(wert, tiefe + 1))
                return false;
            Leerzeichen();
            if (Zeichen() != u')')
                return Fehler(QStringLiteral("Es fehlt eine schließende Klammer"));
            ++m_pos;
            return true;
        }
        return Zahl(wert);
    }

    bool Zahl(double& wert)
    {
        const int anfang = m_pos;
        QString ziffern;
        bool komma = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c >= u'0' && c <= u'9') {
                ziffern += c;
            } else if (c == u',' && !komma) {
                komma = true;
                ziffern += u'.';
            } else {
                break;
            }
            ++m_pos;
        }
        if (ziffern.isEmpty() || ziffern == QStringLiteral(".")) {
            m_pos = anfang;
            return Fehler(m_pos < m_text.size() ? QStringLiteral("Unerwartetes Zeichen \"%1\"").arg(m_text.at(m_pos))
                                                : QStringLiteral("Der Ausdruck ist unvollständig"));
        }
        bool ok = false;
        wert = ziffern.toDouble(&ok);
        return ok || Fehler(QStringLiteral("Ungültige Zahl"));
    }

    void Leerzeichen()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos) == u' ')
            ++m_pos;
    }
    // Gives a null character at the end, which matches no operator, digit or parenthesis, so the
    // callers need no bounds check.
    QChar Zeichen() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }
    bool AmEnde() const { return m_pos >= m_text.size(); }
    // Keeps the first message only and returns false, so that a caller can report and leave in one
    // statement.
    bool Fehler(const QString& text)
    {
        if (m_fehler.isEmpty())
            m_fehler = text;
        return false;
    }
    int Position() const { return m_pos; }
    QString Meldung() const { return m_fehler; }

private:
    const QString& m_text;
    int m_pos = 0;
    QString m_fehler;
};

} // namespace

bool RechenausdruckAuswerten(const QString& text, double& wert, QString& fehler)
{
    fehler.clear();
    if (text.size() > RechenausdruckMaxLaenge) {
        fehler = QStringLiteral("Der Ausdruck ist länger als %1 Zeichen").arg(RechenausdruckMaxLaenge);
        return false;
    }
    Leser leser(text);
    double ergebnis = 0;
    if (!leser.Ausdruck(ergebnis, 0)) {
        fehler = leser.Meldung();
        return false;
    }
    leser.Leerzeichen();
    // "2)" ends up here with the parenthesis unread, "2 3" with the 3.
    if (!leser.AmEnde()) {
        fehler = leser.Zeichen() == u')' ? QStringLiteral("Es fehlt eine öffnende Klammer")
                                         : QStringLiteral("Unerwartetes Zeichen \"%1\"").arg(leser.Zeichen());
        return false;
    }
    if (!std::isfinite(ergebnis)) {
        fehler = QStringLiteral("Das Ergebnis ist keine endliche Zahl");
        return false;
    }
    // Written on success only; after an error the caller's value is unchanged.
    wert = ergebnis;
    return true;
}
