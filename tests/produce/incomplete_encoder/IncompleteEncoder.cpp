// An encoder module that lacks closeEncoder: the program must take it for one it cannot load.
extern "C" {

__attribute__((visibility("default"))) int initEncoder(int, int, const char*, const char*, const char*, const char*,
                                                       const char*, const char*, const char*, const char*,
                                                       const char*, const char*, const char*) {
    return 0;
}

__attribute__((visibility("default"))) int EncOneFrame(const unsigned char*) { return 0; }
}
