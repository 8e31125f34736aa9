#pragma once
#include <QIODevice>

namespace lokumix::test {

// A device that takes `sinir` bytes and then refuses, like a disk that fills up.
class DolanCihaz : public QIODevice {
  public:
    explicit DolanCihaz(qint64 sinir) : sinir_(sinir) { open(QIODevice::WriteOnly); }
    qint64 yazilan() const { return yazilan_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 boy) override {
        if (yazilan_ + boy > sinir_) return -1;
        yazilan_ += boy;
        return boy;
    }

  private:
    qint64 sinir_;
    qint64 yazilan_ = 0;
};

} // namespace lokumix::test
