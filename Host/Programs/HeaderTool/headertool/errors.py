"""The one failure the tool reports: a place in the header and why it cannot be reflected."""


class HeaderError(Exception):
    def __init__(self, path, line, reason):
        super().__init__(f"{path}:{line}: error: {reason}")
        self.path = path
        self.line = line
        self.reason = reason
