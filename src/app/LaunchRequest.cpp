#include "app/LaunchRequest.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/Paths.h"

namespace tolvex {

namespace {

const QByteArray kFolderKey = QByteArrayLiteral("scan ");
const QByteArray kNoticeKey = QByteArrayLiteral("notice ");
const QByteArray kTokenKey = QByteArrayLiteral("activation-token ");
const QByteArray kStartupKey = QByteArrayLiteral("startup-id ");

// A proof is a word of printable ASCII: a token with spaces or line ends could end or forge a request,
// and the desktop never issues one.
bool isProof(const QByteArray& value) {
  if (value.isEmpty() || value.size() > 1024) return false;
  for (char c : value)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// The notice as UTF-8, cut (at a character, with an ellipsis) to what a line of the channel holds in
// base64: the notice quotes the argument it refuses, which may be of any length, and a request with a
// line too long would be refused whole, folder and proofs with it.
QByteArray noticeThatFits(const QString& notice) {
  constexpr qsizetype kMostBytes = (LaunchRequest::kLongestLine - 64) / 4 * 3;
  const QByteArray bytes = notice.toUtf8();
  if (bytes.size() <= kMostBytes) return bytes;
  const QByteArray ellipsis = QStringLiteral("…").toUtf8();
  // A decoder keeps the bytes of a character cut in two to itself: the text ends at a whole one.
  QStringDecoder wholeCharacters(QStringDecoder::Utf8);
  const QString kept = wholeCharacters(QByteArrayView(bytes).first(kMostBytes - ellipsis.size()));
  return kept.toUtf8() + ellipsis;
}

// Takes texts marked where they are written, so that the catalogue tools find them there.
QString launchText(const char* text) { return QCoreApplication::translate("LaunchFolder", text); }

QString displayed(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

// The path a `file:` address names, byte for byte; none for another computer's or a malformed one.
std::optional<QByteArray> localPathOf(const QByteArray& address) {
  const QUrl url(QString::fromUtf8(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("file")) return std::nullopt;
  if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return std::nullopt;
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!path.startsWith('/')) return std::nullopt;
  return path;
}

}  // namespace

const QByteArray& LaunchRequest::endLine() {
  static const QByteArray line = QByteArrayLiteral("raise");
  return line;
}

QByteArray LaunchRequest::encode() const {
  QByteArray text;
  if (isProof(activationToken)) text += kTokenKey + activationToken + '\n';
  if (isProof(startupId)) text += kStartupKey + startupId + '\n';
  // Paths are bytes and may hold line ends: they travel in base64, as does the text.
  if (folder) text += kFolderKey + QByteArray::fromStdString(*folder).toBase64() + '\n';
  if (!notice.isEmpty()) text += kNoticeKey + noticeThatFits(notice).toBase64() + '\n';
  return text + endLine() + '\n';
}

LaunchRequest LaunchRequest::decode(const QList<QByteArray>& lines) {
  LaunchRequest request;
  for (const QByteArray& line : lines) {
    if (line.startsWith(kTokenKey)) {
      const QByteArray value = line.mid(kTokenKey.size());
      if (isProof(value)) request.activationToken = value;
    } else if (line.startsWith(kStartupKey)) {
      const QByteArray value = line.mid(kStartupKey.size());
      if (isProof(value)) request.startupId = value;
    } else if (line.startsWith(kFolderKey)) {
      const auto decoded =
          QByteArray::fromBase64Encoding(line.mid(kFolderKey.size()), QByteArray::AbortOnBase64DecodingErrors);
      if (decoded && decoded.decoded.startsWith('/') && !decoded.decoded.contains('\0'))
        request.folder = decoded.decoded.toStdString();
    } else if (line.startsWith(kNoticeKey)) {
      const auto decoded =
          QByteArray::fromBase64Encoding(line.mid(kNoticeKey.size()), QByteArray::AbortOnBase64DecodingErrors);
      if (decoded) request.notice = QString::fromUtf8(decoded.decoded);
    }
  }
  return request;
}

LaunchFolder resolveLaunchFolder(const QByteArray& argument, const std::string& workingFolder) {
  QByteArray path = argument;
  if (argument.startsWith("file:")) {
    const std::optional<QByteArray> local = localPathOf(argument);
    if (!local)
      return {
          std::nullopt,
          //: %1 is the path the user gave.
          launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan “%1”: it is not a folder on this computer."))
              .arg(displayed(argument))};
    path = *local;
    // "%00" decodes to a NUL, which no file name holds: the path would end there, naming another folder.
    if (path.contains('\0'))
      return {std::nullopt, launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan “%1”: %2."))
                                .arg(displayed(argument), launchText(QT_TRANSLATE_NOOP("LaunchFolder", "it does not exist")))};
  } else if (argument.contains("://")) {
    return {std::nullopt, launchText(QT_TRANSLATE_NOOP("LaunchFolder",
                                                       "Tolvex cannot scan “%1”: it is not a folder on this computer."))
                              .arg(displayed(argument))};
  }
  if (path.isEmpty())
    return {std::nullopt, launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan a folder without a name."))};
  const std::string named = path.startsWith('/') ? path.toStdString() : appendPath(workingFolder, path.toStdString());
  // The folder where it really lies: "." and ".." and links resolved, so that the scan walks the folder
  // itself rather than a link to it.
  char resolved[PATH_MAX];
  struct stat st {};
  if (!::realpath(named.c_str(), resolved) || ::stat(resolved, &st) != 0) {
    const QString reason = errno == ENOENT || errno == ENOTDIR
                               ? launchText(QT_TRANSLATE_NOOP("LaunchFolder", "it does not exist"))
                               : QString::fromLocal8Bit(std::strerror(errno));
    return {std::nullopt,
            //: %1 is the path the user gave; %2 the reason it can't be read.
            launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan “%1”: %2.")).arg(displayed(path), reason)};
  }
  if (!S_ISDIR(st.st_mode))
    //: %1 is the path the user gave.
    return {std::nullopt, launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan “%1”: it is not a folder."))
                              .arg(displayed(path))};
  DIR* folder = ::opendir(resolved);
  if (!folder)
    //: %1 is the path the user gave.
    return {std::nullopt, launchText(QT_TRANSLATE_NOOP("LaunchFolder", "Tolvex cannot scan “%1”: you may not read it."))
                              .arg(displayed(path))};
  ::closedir(folder);
  return {std::string(resolved), QString()};
}

}  // namespace tolvex
