#pragma once
// A table of keys with a list of values each, in insertion order: the
// project's remembered variant choices (key: the Leistung key of a variant
// list, values: the chosen values, the first one in force) and its key
// values. Keys are looked up without regard to case.

#include <QString>
#include <QStringList>
#include <vector>

class TQivWriteReader;

class TWerteTabelle {
public:
    struct Eintrag {
        QString Schluessel;
        QStringList Werte;
        bool operator==(const Eintrag&) const = default;
    };

    std::vector<Eintrag> Eintraege;

    int Count() const { return int(Eintraege.size()); }
    // -1 when absent.
    int IndexOf(const QString& schluessel) const;
    // Appends an entry; keys may repeat, as in the stored form.
    int Add(const QString& schluessel, const QStringList& werte);
    void Clear() { Eintraege.clear(); }

    // int32 n, then per entry the key, int32 m and m strings. Counts are
    // checked against the bytes left; on any error the table is unchanged.
    void Load(TQivWriteReader& reader);
    void Save(TQivWriteReader& writer) const;

    bool operator==(const TWerteTabelle&) const = default;
};
