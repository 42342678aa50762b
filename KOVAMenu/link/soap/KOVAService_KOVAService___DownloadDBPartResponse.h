/*
 * Holds the reply's one text, kept as read without decoding.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The reply message "KOVAService___DownloadDBPartResponse".
class KOVAService_KOVAService___DownloadDBPartResponse : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___DownloadDBPartResponse"); }
    // The node must not be null, because its children are read at once; the result is never null.
    static std::shared_ptr<KOVAService_KOVAService___DownloadDBPartResponse> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // A null text when absent.
    QString Data() const { return m_Data; }
    void setData(const QString& value) { m_Data = value; }

private:
    // Null until the setter or a non-empty Data element fills it.
    QString m_Data;
};
