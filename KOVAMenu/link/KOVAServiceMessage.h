#pragma once
#include "link/KOVAServiceBodyPart.h"
#include <QString>
#include <QVariantMap>
#include <libxml/tree.h>

// The common shape of the service's call and reply messages.
class KOVAServiceMessage : public KOVAServiceBodyPart {
public:
    ~KOVAServiceMessage() override = default;

    virtual QString nsPrefix() const { return QStringLiteral("KOVAService"); }
    // The message as one element named prefix:elementName (prefix "KOVAService" when none
    // is given), in a document whose root declares that prefix.
    xmlNodePtr xmlNodeForDoc(xmlDocPtr doc, const QString& elementName, const QString& elementNSPrefix = QString()) const;
    virtual void addAttributesToNode(xmlNodePtr node) const;
    virtual void addElementsToNode(xmlNodePtr node) const = 0;
    QVariantMap attributes() const { return {}; }

    virtual void deserializeAttributesFromNode(xmlNodePtr node);
    // Each element child whose local name is a field name sets that field (the last wins).
    virtual void deserializeElementsFromNode(xmlNodePtr node) = 0;
};
