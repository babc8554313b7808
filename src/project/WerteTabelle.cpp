/*
 * Stores the key/value table as counted strings and searches it from front to back. Load and Save
 * must keep the same field order, since the stream carries no tags. Loading fills a separate list
 * and swaps it in only at the end, so an exception part-way cannot leave half a table.
 */
#include "project/WerteTabelle.h"

#include "foundation/PascalFormat.h"
#include "foundation/qivStreams.h"

namespace {

// A count read from the stream, each item of which takes at least minBytes.
qint32 leseAnzahl(TQivWriteReader& reader, qint64 minBytes)
{
    const qint32 n = reader.ReadInteger();
    const qint64 rest = reader.Size() - reader.Position();
    // The division rounds down: with 20 bytes left and minBytes 8, a count of 2 passes and 3
    // throws. The position reported is that of the count itself, four bytes back.
    if (n < 0 || qint64(n) > rest / minBytes)
        throw EReadError(Format(QStringLiteral("Wertetabelle: ungültige Anzahl %d @ Pos=%d/%d"),
                                {n, reader.Position() - 4, reader.Size()}));
    return n;
}

} // namespace

int TWerteTabelle::IndexOf(const QString& schluessel) const
{
    // Of repeated keys the first one wins.
    for (int i = 0; i < Count(); ++i)
        if (Eintraege[size_t(i)].Schluessel.compare(schluessel, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TWerteTabelle::Add(const QString& schluessel, const QStringList& werte)
{
    Eintraege.push_back({schluessel, werte});
    return Count() - 1;
}

void TWerteTabelle::Load(TQivWriteReader& reader)
{
    std::vector<Eintrag> gelesen;
    // A key and a value count take at least eight bytes, a value four.
    const qint32 n = leseAnzahl(reader, 8);
    for (qint32 i = 0; i < n; ++i) {
        Eintrag e;
        e.Schluessel = reader.ReadString();
        const qint32 m = leseAnzahl(reader, 4);
        for (qint32 j = 0; j < m; ++j)
            e.Werte.append(reader.ReadString());
        gelesen.push_back(std::move(e));
    }
    Eintraege = std::move(gelesen);
}

void TWerteTabelle::Save(TQivWriteReader& writer) const
{
    writer.WriteInteger(Count());
    for (const Eintrag& e : Eintraege) {
        writer.WriteString(e.Schluessel);
        writer.WriteInteger(qint32(e.Werte.size()));
        for (const QString& w : e.Werte)
            writer.WriteString(w);
    }
}
