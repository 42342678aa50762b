#pragma once
#include "link/soap/KOVAServiceBodyPart.h"
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A failure of a SOAP call, reported as a value: a domain, a code and a description.
struct KOVAServiceError {
    QString domain;
    int code = 0;
    QString description;
};

// The result of one SOAP call: the reply's body parts (messages and faults in document
// order; absent when the reply had no Body) or the error that ended it.
class KOVAServiceBindingResponse {
public:
    using BodyParts = QList<std::shared_ptr<KOVAServiceBodyPart>>;

    // Reply header parts; never filled.
    const QList<std::shared_ptr<KOVAServiceBodyPart>>& headers() const { return m_headers; }
    const std::optional<BodyParts>& bodyParts() const { return m_bodyParts; }
    void setBodyParts(std::optional<BodyParts> parts) { m_bodyParts = std::move(parts); }
    // Absent exactly when an XML reply was received and read.
    const std::optional<KOVAServiceError>& error() const { return m_error; }
    void setError(std::optional<KOVAServiceError> error) { m_error = std::move(error); }

    // The body parts of one type, in order.
    template <typename T>
    QList<std::shared_ptr<T>> partsOf() const
    {
        QList<std::shared_ptr<T>> out;
        if (m_bodyParts)
            for (const auto& p : *m_bodyParts)
                if (auto t = std::dynamic_pointer_cast<T>(p))
                    out.append(t);
        return out;
    }

private:
    QList<std::shared_ptr<KOVAServiceBodyPart>> m_headers;
    std::optional<BodyParts> m_bodyParts;
    std::optional<KOVAServiceError> m_error;
};
