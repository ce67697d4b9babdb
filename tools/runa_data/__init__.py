"""Generators for Runa's data bundle: art, fonts, skeletons, sounds, resource list, parameters.

Everything here is deterministic: the same sources give byte-identical files.
"""
