// libFuzzer target: the desktop portal's answer about light or dark, as the bus hands it to us: any
// value, variants nested in variants, numbers of every width, texts, lists (built from the input's
// bytes; D-Bus's own decoding is Qt's). Whatever comes in, nothing crashes, and only the number 1
// or 2 gives an answer.
#include <QDBusVariant>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/theme/PortalScheme.h"

namespace {

struct Reader {
  const uint8_t* at;
  const uint8_t* end;
  template <typename T>
  T take() {
    T value{};
    const size_t n = std::min(sizeof(T), static_cast<size_t>(end - at));
    std::memcpy(&value, at, n);
    at += n;
    return value;
  }
};

QVariant build(Reader& in, int depth) {
  if (in.at == in.end) return {};
  switch (in.take<uint8_t>() % 10) {
    case 0: return QVariant::fromValue(QDBusVariant(depth < 8 ? build(in, depth + 1) : QVariant()));
    case 1: return QVariant(in.take<uint32_t>());
    case 2: return QVariant(in.take<int32_t>());
    case 3: return QVariant(static_cast<qlonglong>(in.take<int64_t>()));
    case 4: return QVariant(static_cast<qulonglong>(in.take<uint64_t>()));
    case 5: return QVariant(in.take<double>());
    case 6: return QVariant(in.take<uint8_t>() % 2 == 0);
    case 7: {
      const size_t n = std::min<size_t>(in.take<uint8_t>(), static_cast<size_t>(in.end - in.at));
      const QByteArray bytes(reinterpret_cast<const char*>(in.at), static_cast<qsizetype>(n));
      in.at += n;
      return QVariant(QString::fromUtf8(bytes));
    }
    case 8: {
      QVariantList list;
      for (int i = in.take<uint8_t>() % 4; i > 0 && depth < 8; --i) list.append(build(in, depth + 1));
      return QVariant(list);
    }
    default: return QVariant(static_cast<uchar>(in.take<uint8_t>()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, data + size};
  const QVariant value = build(in, 0);
  const auto scheme = tolvex::schemeFromPortal(value);
  // A bare value that is no number never answers.
  const int type = value.metaType().id();
  if (scheme && (type == QMetaType::QString || type == QMetaType::Double || type == QMetaType::Bool ||
                 type == QMetaType::QVariantList))
    std::abort();
  return 0;
}
