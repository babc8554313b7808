#pragma once
// Roof layers (`TVubSchicht`) of the project's two layer build-ups and the
// Leistung keys that name a variant list of a pool independently of where
// the pool lies.

#include "datapool/vubGroup.h"

#include <functional>
#include <memory>

class TVubPosition;

class TVubSchicht : public TVubGroup {
    QIV_CLASS(TVubSchicht, TVubGroup)
public:
    static constexpr quint8 ClassVersion = 3;

    TVubSchicht();
    ~TVubSchicht() override;

    QString Bezeichnung;
    std::unique_ptr<TVubPosition> Position;
    std::unique_ptr<TVubPosition> OrtgangLinks;
    std::unique_ptr<TVubPosition> OrtgangRechts;
    // Relative to the base folder; a path outside it stays absolute.
    QString SchichtDatei;
    // Thickness of the layer in cm, by which the layer solving raises the
    // roof; 0 = not given (streams before version 3).
    double Schichtstaerke = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetBezeichnung(const QString& text);
    // The layer takes the position over (the previous one is freed).
    void SetPosition(TVubPosition* position);
    void SetOrtgangLinks(TVubPosition* position);
    void SetOrtgangRechts(TVubPosition* position);
    void SetSchichtDatei(const QString& path);
    void SetSchichtstaerke(double cm);
    // The full path, resolved against the base folder at every use.
    QString GetSchichtDatei() const;
};

// The covering layer of a build-up: its last layer that covers
// (`IsEindeckungsSchicht`); none without a build-up or such a layer.
TVubSchicht* FindEindeckungsSchicht(const TQivPersistent* aufbau);

// The sum of the thicknesses (cm) of the layers of a build-up; entries that
// are not layers add nothing.
double SchichtstaerkeSumme(const TQivPersistent* aufbau);
// The thickness (cm) a pool gives its layer: the default value of its field
// description "Schichtstärke in cm"; 0 when the loaded pool has none.
double SchichtstaerkeAusDatenpool();

// The path without the base folder when it begins with it (compared without
// regard to case); otherwise unchanged.
QString OhneBasisverzeichnis(const QString& path);

// Lower-case path of the file relative to the base folder.
QString PoolKeyOf(const QString& file);
// Pool key of the loaded pool file.
QString GetPoolKey();
QString MakeLeistungKey(const QString& file, const QString& name);
QString GetLeistungKey(const TVubBase* object);
QString GetKeyId(const QString& key);
bool IsLocalLeistungKey(const QString& key);
bool LeistungKeyMatches(const QString& key, const QString& file, const QString& name);

// The object's entry in a key list with the list's own search (find gives
// -1 when absent): its key, for a shared object then the pool-qualified key
// and the bare key name. -1 without object or match.
int IndexOfLeistungKey(const std::function<int(const QString&)>& find, const TVubBase* object);

template <class KeyList>
int IndexOfLeistungKey(const KeyList* list, const TVubBase* object)
{
    if (!list)
        return -1;
    return IndexOfLeistungKey([list](const QString& key) { return int(list->IndexOf(key)); }, object);
}
