#pragma once
// The nodes of the catalogue tree: folders below the layer folder, the pool
// files in them, and inside the loaded file its containers, groups,
// Leistungen and Leistung variants. A node lists its children on demand.
//
// Nodes below a file node refer to objects of the pool loaded when they were
// made; once another pool is loaded they refer to nothing (their pool
// generation is stale) and list no children.

#include "datapool/vubBase.h"
#include "datapool/vubLoader.h"

#include <QImage>
#include <functional>
#include <memory>

class TBaseNavigationObject;
class TVubContainer;
class TVubGroup;
class TVubLeistung;
class TVubLeistungsVariant;

// Offered a child node: moves it out to keep it (a node left in place is
// freed by the enumerator); returns false to stop the enumeration.
using TNavAddChild = std::function<bool(std::unique_ptr<TBaseNavigationObject>& node, qintptr tag)>;

class TBaseNavigationObject : public TVubBase {
    QIV_CLASS(TBaseNavigationObject, TVubBase)
public:
    QString Caption;
    QString Beschreibung;
    QImage Bild;

    bool Init() override;
    QString GetText(int column) const override;
    void SetCaption(const QString& text);
    void SetBeschreibung(const QString& text);
    // The file's whole text; false when it does not exist.
    bool LoadBeschreibung(const QString& file);
    bool LoadBild(const QString& file);

    virtual void EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress);
    virtual bool HasChildren();
};

class TNavigationObject : public TBaseNavigationObject {
    QIV_CLASS(TNavigationObject, TBaseNavigationObject)
public:
    bool HasChildren() override { return false; }

protected:
    // The pool generation the node's object belongs to.
    quint64 m_generation = 0;
    bool current() const;
};

class TDirNavigationObject : public TNavigationObject {
    QIV_CLASS(TDirNavigationObject, TNavigationObject)
public:
    QString Pfad;

    void SetPfad(const QString& folder);
    void EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress) override;
    bool HasChildren() override;
};

class TFileNavigationObject : public TNavigationObject {
    QIV_CLASS(TFileNavigationObject, TNavigationObject)
public:
    QString Datei;

    void SetDatei(const QString& file);
    // Loads the file as the current pool.
    void EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress) override;
    bool HasChildren() override { return true; }
};

class TContainerNavigationObject : public TNavigationObject {
    QIV_CLASS(TContainerNavigationObject, TNavigationObject)
public:
    void SetContainer(TVubContainer* container);
    // None once another pool is loaded.
    TVubContainer* GetContainer() const;
    QString GetText(int column) const override;
    void EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress) override;
    bool HasChildren() override;

private:
    TVubContainer* m_container = nullptr;
};

class TGroupNavigationObject : public TNavigationObject {
    QIV_CLASS(TGroupNavigationObject, TNavigationObject)
public:
    void SetGruppe(TVubGroup* gruppe);
    TVubGroup* GetGruppe() const;
    QString GetText(int column) const override;
    void EnumChildren(const TNavAddChild& addChild, qintptr tag, const TPl2Progress& progress) override;
    bool HasChildren() override;

private:
    TVubGroup* m_gruppe = nullptr;
};

class TLeistungNavigationObject : public TNavigationObject {
    QIV_CLASS(TLeistungNavigationObject, TNavigationObject)
public:
    void SetLeistung(TVubLeistung* leistung);
    TVubLeistung* GetLeistung() const;
    QString GetText(int column) const override;

private:
    TVubLeistung* m_leistung = nullptr;
};

class TLeistungsVariantNavigationObject : public TNavigationObject {
    QIV_CLASS(TLeistungsVariantNavigationObject, TNavigationObject)
public:
    void SetVariante(TVubLeistungsVariant* variante);
    TVubLeistungsVariant* GetVariante() const;
    QString GetText(int column) const override;

private:
    TVubLeistungsVariant* m_variante = nullptr;
};

// A Leistung offered in the catalogue is usable as an article: without
// children it gets one calculation link to itself with factor 1.
void EnsureKalkLinkToSelf(TVubLeistung* leistung);
// The root of the catalogue: the layer folder below the base folder.
std::unique_ptr<TDirNavigationObject> CreateKatalogWurzel(const QString& basisverzeichnis);
