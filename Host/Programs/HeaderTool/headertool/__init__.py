"""Reads one header's reflection markers and writes the code that registers its types."""
