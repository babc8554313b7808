#pragma once
// Documents of a pool (data sheets, instructions) in document lists, and the
// links from Leistungen to documents or to other articles, stored by the
// target's GUID and bound after loading.

#include "datapool/vubGUID.h"

#include <QStringList>
#include <memory>

class TVubDocument;
class TVubLeistung;

class TVubDocumentList : public TVubBase {
    QIV_CLASS(TVubDocumentList, TVubBase)
public:
    QString Name;
    QStringList Texte;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
};

class TVubDocument : public TVubBase {
    QIV_CLASS(TVubDocument, TVubBase)
public:
    TVubDocument();
    ~TVubDocument() override;

    std::unique_ptr<TVubGUID> GUID;
    QString Titel;
    QString Verweis; // file name or address
    TVubDocumentList* Liste = nullptr; // run-time

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    QString GetText(int index) const override;
    void SetListe(TVubDocumentList* list) { Liste = list; }
};

class TVubDocumentLink : public TVubBase {
    QIV_CLASS(TVubDocumentLink, TVubBase)
public:
    TGUID ZielGUID;
    TVubBase* Ziel = nullptr; // a TVubDocument or TVubLeistung; not owned

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    // Raises for a target that is neither a document nor a Leistung.
    void SetZiel(TVubBase* target);
    // By ZielGUID: a Leistung of the article index first, then a document.
    bool ResolveLink();
};

// The links of a Leistung to one document list (none: to Leistungen), for
// display. Owns the link copies it holds.
class TVubTemporaryDocumentList : public TVubBase {
    QIV_CLASS(TVubTemporaryDocumentList, TVubBase)
public:
    TVubDocumentList* Liste = nullptr;
};

// ResolveLink of every link among the children of each element.
void ResolveLinks(const QList<TVubLeistung*>& list);
// The first document with the GUID in the pool's documents, depth first.
TVubDocument* FindDocumentByGUID(const TGUID& guid);
