/*
 * Reads the XML in one pass into a flat vector of nodes in document order, linked by indexes, and
 * gathers the element text in one string. Each node keeps the start and end of its text in that
 * string, so Text cuts out its result without visiting the levels below. The constructor throws on
 * bad input; Kind and Text then look up children by name.
 */
#include "trade/AngebotsXml.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QXmlStreamReader>

void AngebotDefekt(const QString& grund)
{
    throw EReadError(Format(TranslateFormat(QStringLiteral("Das Angebot kann nicht gelesen werden: %s")), {grund}));
}

TAngebotsXml::TAngebotsXml(const QByteArray& bytes)
{
    QXmlStreamReader r(bytes);
    // Indexes of the open elements, outermost first; pointers would dangle when m_knoten grows.
    std::vector<int> offen;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities of a DTD could blow a small file up; an offer needs none.
            AngebotDefekt(Translate(QStringLiteral("Es enthält eine DTD.")));
        case QXmlStreamReader::StartElement: {
            if (offen.size() >= size_t(kMaxAngebotTiefe))
                AngebotDefekt(Format(TranslateFormat(QStringLiteral("Es ist tiefer als %d Ebenen verschachtelt.")),
                                     {kMaxAngebotTiefe}));
            if (m_knoten.size() >= size_t(kMaxAngebotElemente))
                AngebotDefekt(
                    Format(TranslateFormat(QStringLiteral("Es hat mehr als %d Elemente.")), {kMaxAngebotElemente}));
            const int k = int(m_knoten.size());
            TKnoten n;
            n.Name = r.name().toString();
            n.Id = r.attributes().value(QLatin1String("ID")).toString();
            // An element holding x, a child holding y and then z gives the text xyz: the element
            // spans 0 to 3, the child 1 to 2.
            n.TextAnfang = m_text.size();
            if (offen.empty()) {
                m_namensraum = r.namespaceUri().toString();
            } else {
                TKnoten& eltern = m_knoten[size_t(offen.back())];
                if (eltern.LetztesKind >= 0)
                    m_knoten[size_t(eltern.LetztesKind)].Naechster = k;
                else
                    eltern.ErstesKind = k;
                eltern.LetztesKind = k;
            }
            // Appended after the links are set, since push_back can move the nodes and invalidate
            // eltern.
            m_knoten.push_back(std::move(n));
            offen.push_back(k);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!offen.empty()) {
                m_knoten[size_t(offen.back())].TextEnde = m_text.size();
                offen.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!offen.empty())
                m_text += r.text();
            break;
        default:
            break;
        }
    }
    // atEnd is also true after an error, so damaged XML is told from a proper end here, after the
    // loop.
    if (r.hasError())
        AngebotDefekt(Format(TranslateFormat(QStringLiteral("XML-Fehler in Zeile %d, Spalte %d: %s")),
                             {int(r.lineNumber()), int(r.columnNumber()), r.errorString()}));
    if (m_knoten.empty())
        AngebotDefekt(Translate(QStringLiteral("Es enthält kein Element.")));
}

int TAngebotsXml::Kind(int e, QStringView name) const
{
    // ErstesKind returns -1 for a negative e, so a failed lookup can be passed straight on to the
    // next one.
    for (int k = ErstesKind(e); k >= 0; k = Naechster(k))
        if (m_knoten[size_t(k)].Name == name)
            return k;
    return -1;
}

QString TAngebotsXml::Text(int e, QStringView name) const
{
    const int k = Kind(e, name);
    // A missing child and an empty one both give an empty text.
    if (k < 0)
        return QString();
    const TKnoten& n = m_knoten[size_t(k)];
    return PascalTrim(m_text.mid(n.TextAnfang, n.TextEnde - n.TextAnfang));
}
