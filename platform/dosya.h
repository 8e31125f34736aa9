#pragma once
// Files the user names as pictures, opened without trusting the name: a pipe, a device, a folder or
// a file far larger than any picture is refused before a byte of it is read.
#include <QString>
#include <QtGlobal>

namespace lokumix {

// No real picture file is larger; anything larger is refused unread.
constexpr qint64 AZAMI_RESIM_DOSYASI = qint64(1) << 30; // 1 GiB

// Opens yol for reading when, after following links, it is a regular file of 1 byte up to
// AZAMI_RESIM_DOSYASI; a name holding a NUL is refused. The open never waits (a pipe with no writer, a
// device): returns at once with the descriptor (blocking reads, close-on-exec), or -1 when the file is
// refused or cannot be opened. *boyut gets the file's size.
int resimDosyasiAc(const QString& yol, qint64* boyut = nullptr);

// The longest file name, in bytes of the file system's encoding, that the folder klasor takes
// (255 on the usual file systems, where a Turkish letter takes two).
int dosyaAdiSiniri(const QString& klasor);

} // namespace lokumix
