#pragma once
// What became of a print job: a queue that stops, or a printer whose backend fails, ends a job
// without a word unless someone looks. A job is followed for a few seconds after it was sent.
#include "platform/yazicilar.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

namespace lokumix {

// What the user is told about a job in this state on this printer; empty when there is nothing to
// tell (waiting, printing, done).
QString isMesaji(IsDurumu durum, const QString& yazici, const std::optional<YaziciDurumu>& yaziciDurumu);

// Looks at the job every `aralikMs` for `sureMs`; when it has come to nothing (aborted, cancelled, or
// held by a stopped printer) it says so once through `soyle` and stops. It deletes itself when done.
class IsTakibi : public QObject {
    Q_OBJECT
  public:
    IsTakibi(const QString& yazici, int is, std::function<void(const QString&)> soyle, QObject* ebeveyn,
             int sureMs = 10000, int aralikMs = 250);

  private:
    void bak();
    QString yazici_;
    int is_;
    std::function<void(const QString&)> soyle_;
    int kalan_;
    QTimer saat_;
};

} // namespace lokumix
