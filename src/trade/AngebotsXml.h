#pragma once
// An XML offer read from outside bytes as a small tree of elements by their
// local names, with the text below each. Without DTD, and bounded in depth
// and elements, so a hostile file can neither blow up nor recurse deeply.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Raises "Das Angebot kann nicht gelesen werden: <grund>".
[[noreturn]] void AngebotDefekt(const QString& grund);

class TAngebotsXml {
public:
    // Raises with a German message for damaged XML, a DTD, more than the
    // bounds allow and a document without an element.
    explicit TAngebotsXml(const QByteArray& bytes);

    int Wurzel() const { return m_knoten.empty() ? -1 : 0; }
    const QString& WurzelNamensraum() const { return m_namensraum; }
    const QString& Name(int e) const { return m_knoten[size_t(e)].Name; }
    // Attribute "ID".
    const QString& Id(int e) const { return m_knoten[size_t(e)].Id; }
    int ErstesKind(int e) const { return e < 0 ? -1 : m_knoten[size_t(e)].ErstesKind; }
    int Naechster(int e) const { return m_knoten[size_t(e)].Naechster; }

    // The first child of that local name, or -1 (also below -1).
    int Kind(int e, QStringView name) const;
    // All text below the child, joined, without blanks and control characters at the ends.
    QString Text(int e, QStringView name) const;
    std::optional<double> Zahl(int e, QStringView name) const { return Dezimalzahl(Text(e, name)); }

private:
    struct TKnoten {
        QString Name; // local name
        QString Id;
        qsizetype TextAnfang = 0;
        qsizetype TextEnde = 0;
        int ErstesKind = -1;
        int LetztesKind = -1;
        int Naechster = -1;
    };
    std::vector<TKnoten> m_knoten;
    QString m_text;
    QString m_namensraum;
};
