// Nothing of its own: the library exists to make the precompiled header the test programs share.
