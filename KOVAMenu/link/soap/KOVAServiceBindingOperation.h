#pragma once
#include "link/soap/KOVAServiceBindingResponse.h"
#include "link/soap/KOVAServiceMessage.h"
#include "platform/HttpClient.h"
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>

class KOVAServiceBinding;
class KOVAServiceBindingResponseDelegate;

// One SOAP call: builds its envelope, sends it, reads the reply and reports exactly once.
// It keeps itself alive while the exchange runs and deletes itself after reporting.
class KOVAServiceBindingOperation : public QObject {
public:
    KOVAServiceBindingOperation(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate);
    ~KOVAServiceBindingOperation() override;

    KOVAServiceBinding* binding() const { return m_binding.get(); }
    KOVAServiceBindingResponseDelegate* delegate() const { return m_delegate; }
    // A call whose delegate was cleared runs on and ends silently.
    void setDelegate(KOVAServiceBindingResponseDelegate* delegate) { m_delegate = delegate; }
    std::shared_ptr<KOVAServiceBindingResponse> response() const { return m_response; }
    QByteArray responseData() const { return m_responseData; }
    kova::HttpCall* urlConnection() const { return m_urlConnection; }

    // A caller's own mark, say an exchange serial.
    quint64 tag() const { return m_tag; }
    void setTag(quint64 tag) { m_tag = tag; }

    // Builds and sends the envelope.
    void start();
    // Ends the exchange at once; nobody is told.
    void cancel();
    bool isFinished() const { return m_finished; }

    // --- Connection events, driven by the binding's HTTP call ---
    // The reply head: true to go on reading.
    bool connectionDidReceiveResponse(const kova::HttpResponse& head);
    void connectionDidReceiveData(const QByteArray& data);
    void connectionDidFailWithError(const KOVAServiceError& error);
    virtual void connectionDidFinishLoading();
    void setUrlConnection(kova::HttpCall* call) { m_urlConnection = call; }

protected:
    virtual void main() = 0;
    // The local name of the reply message element.
    virtual QString replyElementName() const = 0;
    virtual std::shared_ptr<KOVAServiceMessage> deserializeReply(xmlNodePtr node) const = 0;
    // Posts the envelope of the call message (none: an envelope without Body).
    void sendEnvelope(const QString& callElementName, const KOVAServiceMessage* parameters, const QString& soapAction);
    void report();

private:
    std::shared_ptr<KOVAServiceBinding> m_binding;
    KOVAServiceBindingResponseDelegate* m_delegate;
    std::shared_ptr<KOVAServiceBindingResponse> m_response;
    QByteArray m_responseData;
    QPointer<kova::HttpCall> m_urlConnection;
    quint64 m_tag = 0;
    bool m_finished = false;
};
