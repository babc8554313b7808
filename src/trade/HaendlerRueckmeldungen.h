#pragma once
// What the suppliers answered: every offered line of an offer that is read
// (GAEB X94, EDIFACT QUOTES, ...) is kept per supplier and article number in
// one JSON store in the per-user data folder, the latest answer last.

#include <QString>
#include <nlohmann/json.hpp>

using TRueckmeldungJson = nlohmann::ordered_json;

// "haendler_rueckmeldungen.json" in the per-user data folder.
QString HaendlerRueckmeldungenPath();

// The store keeps at most this many entries, the latest.
constexpr int kMaxRueckmeldungen = 50000;

// Merges the array of new entries into the store: an old entry with the key
// "lieferant|artikelnummer" of a new one goes, the new ones are appended;
// one pass over the old entries with the set of the new keys, so a large
// answer into a large store takes no longer than reading and writing it.
// Beyond kMaxRueckmeldungen entries the oldest are dropped.
// A store that cannot be read, or holds no object with an "eintraege" array,
// is moved to ".defekt" first; the previous store is kept as ".bak". Raises
// when the new store cannot be written (the old one then stays in place).
void SaveHaendlerRueckmeldungen(const TRueckmeldungJson& eintraege);

// The merge itself: the old entries without those of a new key, then the
// new ones, the oldest dropped beyond `maxEintraege`.
TRueckmeldungJson MischeRueckmeldungen(TRueckmeldungJson alte, const TRueckmeldungJson& neue,
                                       size_t maxEintraege = size_t(kMaxRueckmeldungen));

// "Rücklauf gemerkt: %d Positionen in %s", the line the offer readers add.
QString RuecklaufGemerktText(int anzahl);
