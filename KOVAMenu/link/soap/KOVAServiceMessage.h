#pragma once
#include "link/soap/KOVAServiceBodyPart.h"
#include "link/soap/SOAPSupport.h"
#include <QString>
#include <QVariantMap>
#include <libxml/tree.h>

// The common shape of the service's call and reply messages.
class KOVAServiceMessage : public KOVAServiceBodyPart {
public:
    ~KOVAServiceMessage() override = default;

    virtual QString nsPrefix() const { return QStringLiteral("KOVAService"); }
    // The fields the envelope writes inside the message's element, in order.
    virtual void addFields(SOAPSupport::Fields& fields) const = 0;
    QVariantMap attributes() const { return {}; }

    virtual void deserializeAttributesFromNode(xmlNodePtr node);
    // Each element child whose local name is a field name sets that field (the last wins).
    virtual void deserializeElementsFromNode(xmlNodePtr node) = 0;
};
