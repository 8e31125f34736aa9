#pragma once
// The pictures named on the program's command line: a file manager's "Open with" passes them as
// paths or as file:// URIs (the menu entry's %F).
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace lokumix {

// The names of the files among the arguments (the program's own name first), as the bytes the file
// system names them by, in their order. A file:// URI with no host or the host "localhost"
// (RFC 8089) becomes its path, percent-escapes decoded to bytes; any other URI is a name like any
// other. A relative name is taken from `klasor`, the current folder. A first "--" only ends the
// options and is no file. A NUL decoded from a URI stays in the name.
QList<QByteArray> komutSatiriAdlari(const QList<QByteArray>& argumanlar, const QByteArray& klasor);

// The files the window is to open, for the arguments as the system gave them (argv, after the
// toolkit took its own options), relative names taken from the current folder. A name that is not
// UTF-8 has no file name of the toolkit's: it is reached through a link in `takmaKlasor` (this run's
// private folder) to its bytes, named as the file is, as far as its name can be shown. A name with
// a NUL in it keeps the NUL, for the window to refuse.
QStringList komutSatiriDosyalari(const QList<QByteArray>& argumanlar, const QString& takmaKlasor);

// The same for arguments decoded already (QCoreApplication::arguments()), without links.
QStringList komutSatiriDosyalari(const QStringList& argumanlar);

// Whether a name given names a job rather than a picture: it ends in ".lokumix", in any letter
// case, as the desktop's file type is told by its name. What is in the file is the job reader's to
// judge, so a damaged job is told as a damaged job, not as a picture that cannot be opened. A name
// with a NUL in it names no job.
bool isDosyasiMi(const QString& ad);

// Whether the name can name no file: it holds a NUL, where the system would end it.
bool bosKarakterli(const QString& ad);

} // namespace lokumix
