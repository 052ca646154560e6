// The clock of babble's programs in the page: time() gives the second the
// page passes as the instance's `seconds`, or the browser's own clock when
// it passes none. time_t has 32 bits here; a second past 2^31 wraps to the
// same 32 bits that babble seeds its generator with on any platform.
mergeInto(LibraryManager.library, {
  time__sig: 'ii',
  time: function (ptr) {
    var seconds = Module['seconds'];
    var now = seconds === undefined ? Math.floor(Date.now() / 1000) : seconds;
    var ret = now | 0;
    if (ptr) HEAP32[ptr >> 2] = ret;
    return ret;
  },
});
