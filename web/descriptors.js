// dup() and fstat() in the page's programs. Debian's emscripten (3.1.6)
// makes both go by the descriptor's path: dup() opens it again and fstat()
// stats it, which fails for a file already unlinked, as tmpfile() leaves
// each temporary file at once. babble-check --fix keeps each round's text
// in one, and reads it again through a dup. Here both go by the file
// itself: dup() makes a copy of the old descriptor, on the same file (its
// offset not shared, which babble-check never needs: it seeks each one
// before it reads), and fstat() asks the file's node.
mergeInto(LibraryManager.library, {
  __syscall_dup__deps: ['$FS', '$SYSCALLS'],
  __syscall_dup: function (fd) {
    try {
      return FS.createStream(SYSCALLS.getStreamFromFD(fd)).fd;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_fstat64__deps: ['$FS', '$SYSCALLS'],
  __syscall_fstat64: function (fd, buf) {
    try {
      var node = SYSCALLS.getStreamFromFD(fd).node;
      if (!node.node_ops.getattr) throw new FS.ErrnoError({{{ cDefine('EPERM') }}});
      return SYSCALLS.doStat(function () { return node.node_ops.getattr(node); }, '', buf);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
