// The precompiled standard headers' own unit; it defines nothing.
